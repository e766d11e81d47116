#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The users whom the signed-in user has invited. A failure is toasted and thrown as `ApiException`.
namespace ondrel::InviteApiService {

/// The data of one page of "/user/myTeam", as it came: an object or a list.
Task<Json> fetchMyTeam(int pageNo, int pageSize = 20);

} // namespace ondrel::InviteApiService
