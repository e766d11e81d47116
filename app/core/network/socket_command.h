#pragma once

#include "core/common/json.h"

namespace ondrel {

/// The "cmd" of a socket frame. The numbers are provisional: see docs/protocol.md.
enum class SocketCommand : qint64 {
    None = -1,
    Login = 0,
    Heartbeat = 1,
    ForcedOffline = 2,
    PrivateMessage = 3,
    GroupMessage = 4,
    SystemNotice = 5,
    Event = 6,
    OnlineStatus = 7,
    NewDeviceRequest = 88,
};

inline SocketCommand commandOf(const Json& frame)
{
    return SocketCommand(frame["cmd"].integer(qint64(SocketCommand::None)));
}

inline QJsonObject socketFrame(SocketCommand command, const QJsonValue& data)
{
    return {{"cmd", qint64(command)}, {"data", data}};
}

} // namespace ondrel
