#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The red packet endpoints. A failure is toasted and thrown as `ApiException`.
namespace ondrel::RedPacketApiService {

/// The packet's detail, from the nested "data" object when there is one; not an object when the reply is none.
Task<Json> getDetail(QString packetId);

} // namespace ondrel::RedPacketApiService
