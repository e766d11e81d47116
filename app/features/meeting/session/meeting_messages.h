#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

/// The meeting's own signals over the room's data channel: each packet is the UTF-8 text of one JSON object whose
/// "type" says what it is. Packets come from other participants, so reading one checks every key's type.
namespace ondrel::meeting_messages {

struct Chat {
    QString message;
    bool operator==(const Chat&) const = default;
};
struct MicRequest {
    bool operator==(const MicRequest&) const = default;
};
struct MicRequestResponse {
    bool approved = false;
    bool operator==(const MicRequestResponse&) const = default;
};
struct ClearChat {
    bool operator==(const ClearChat&) const = default;
};
struct RoleChange {
    QString targetIdentity;
    QString role = "member";
    bool isAdmin = false;
    bool operator==(const RoleChange&) const = default;
};
/// Identity and role, in the packet's order; none when the packet has no "roles".
struct SyncRoles {
    std::optional<QList<std::pair<QString, QString>>> roles;
    bool operator==(const SyncRoles&) const = default;
};
struct KickParticipant {
    QString targetIdentity;
    bool operator==(const KickParticipant&) const = default;
};
struct DisconnectMic {
    QString targetIdentity;
    bool operator==(const DisconnectMic&) const = default;
};
/// A type this client does not know, or none: ignored.
struct Other {
    QString type;
    bool operator==(const Other&) const = default;
};

using Message = std::variant<Chat, MicRequest, MicRequestResponse, ClearChat, RoleChange, SyncRoles, KickParticipant,
                             DisconnectMic, Other>;

/// A signal is a few hundred bytes; a longer packet is nobody's message.
inline constexpr qsizetype maxPacketBytes = 64 * 1024;

/// Throws `Error` with the reason when the packet is no UTF-8 JSON object, is too long, or a key has the wrong type.
Message read(const QByteArray& packet);
/// The keys in the order the other clients write them.
QByteArray write(const Message& message);

/// The message's "type" text.
QString typeOf(const Message& message);

} // namespace ondrel::meeting_messages
