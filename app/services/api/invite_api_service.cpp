#include "services/api/invite_api_service.h"

#include "core/common/path.h"
#include "core/network/api_client.h"

namespace ondrel::InviteApiService {

Task<Json> fetchMyTeam(int pageNo, int pageSize)
{
    return ApiClient::instance().get(Path("/user/myTeam").with("pageNo", pageNo).with("pageSize", pageSize));
}

} // namespace ondrel::InviteApiService
