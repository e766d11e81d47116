#pragma once

#include "core/common/json.h"

/// The ICE server list as the service gives it, and the one way both call screens make a peer connection's
/// configuration of it.
namespace ondrel::IceServers {

/// What the HTTP layer gave for "/webrtc/config/iceServers": an object with "iceServers" as it is, an envelope with
/// code 200 or 0 around an object or a list, or a bare list; none for anything else.
std::optional<Json> readReply(const Json& reply);

/// Every entry without its null keys and with "urls" as a list of texts; empty when the reply has no list or any
/// entry is no object.
QJsonArray normalise(const std::optional<Json>& reply);

/// The form of `value` that may be logged: every "credential", at any depth, reads "******".
QString forLog(const Json& value);

/// {"iceServers": servers, "sdpSemantics": "unified-plan"}.
Json configuration(const QJsonArray& servers);

} // namespace ondrel::IceServers
