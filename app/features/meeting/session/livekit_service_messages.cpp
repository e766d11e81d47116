// The meeting's own signals: what LiveKitService sends and how it reads what arrives.

#include "core/common/error.h"
#include "core/common/log.h"
#include "features/meeting/session/livekit_service.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

using namespace livekit;
namespace messages = meeting_messages;

namespace {

// Inherits the call operator of each lambda passed to it, so std::visit picks a handler by the
// type of the alternative the message holds. The set used in handle() has no catch-all: a new
// alternative in messages::Message without a lambda of its own stops the build instead of being
// dropped at run time.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

// The arguments are taken by value because a coroutine keeps its own copies across suspension,
// while a caller's references might be gone by then. Without a room it throws instead of returning
// quietly, so the callers below either catch that and count the signal as unsent, or pass the
// error on.
Task<> LiveKitService::send(messages::Message message, QStringList identities)
{
    if (!m_room)
        throw Error("not connected");
    co_await m_room->publishData(messages::write(message), identities);
}

Task<> LiveKitService::sendChatMessage(QString text)
{
    const std::optional<Participant> local = localParticipant();
    if (!local)
        co_return;
    // Sending comes first: if it throws, nothing is appended, so the own chat list never shows a
    // line whose sending failed. The participant was copied before the wait, so the entry can
    // still be built if the room has gone by the time the send returns.
    co_await send(messages::Chat{text});
    m_chat.append({local->identity, local->name.isEmpty() ? local->identity : local->name,
                   metadataAvatarUrl(local->metadata), text, true});
    notify();
}

Task<> LiveKitService::clearChat()
{
    if (!localParticipant())
        co_return;
    co_await send(messages::ClearChat{});
    m_chat.clear();
    notify();
}

Task<> LiveKitService::sendMicRequest()
{
    if (!localParticipant() || m_isMicRequestPending)
        co_return;
    co_await send(messages::MicRequest{});
    // Set only after the send succeeded, so a failed request can be made again. From here further
    // requests are ignored until a MicRequestResponse, approving or refusing, clears the flag in
    // handle().
    m_isMicRequestPending = true;
    notify();
}

Task<> LiveKitService::approveMicRequest(QString identity, bool approved)
{
    if (!localParticipant())
        co_return;
    // Addressed to the one who asked. If this throws, the request with its name and avatar stays
    // in place and can be answered again.
    co_await send(messages::MicRequestResponse{approved}, {identity});
    // take() both reads and removes, so the two maps lose their entries together with the one in
    // m_requests. For an identity that has no stored request the name comes back empty, and the
    // identity is shown in its place.
    const QString name = m_requestNames.take(identity);
    const std::optional<QString> avatar = m_requestAvatars.take(identity);
    m_requests.removeAll(identity);
    if (approved) {
        // Removing an earlier entry first keeps one entry per identity when the same person is
        // approved twice.
        m_approved.removeIf([&](const ConnectedMicUser& user) { return user.identity == identity; });
        m_approved.append({identity, name.isEmpty() ? identity : name, avatar});
    }
    notify();
}

Task<bool> LiveKitService::disconnectMic(QString identity)
{
    // The entry leaves the own list whether or not the signal gets out; the result speaks only for
    // the signal.
    m_approved.removeIf([&](const ConnectedMicUser& user) { return user.identity == identity; });
    bool sent = false;
    if (localParticipant()) {
        try {
            co_await send(messages::DisconnectMic{identity});
            plainLog("[LiveKitService] 已发送断开连麦信令: %1", identity);
            sent = true;
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 发送断开连麦信令失败: %1", errorText(error));
        }
    }
    notify();
    co_return sent;
}

Task<bool> LiveKitService::kickParticipant(QString identity, QString roomId, KickCall server)
{
    bool sent = false;
    if (localParticipant()) {
        try {
            // The identity goes in twice: as the address, and inside the message, where the
            // receiver compares it with its own before leaving.
            co_await send(messages::KickParticipant{identity}, {identity});
            sent = true;
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 发送踢出信令失败: %1", errorText(error));
        }
    }
    // The server is asked even when the signal went out, and an empty server counts as a refusal.
    // With the signal failed and the server agreeing, the result is true. What the server call
    // throws is not caught here and reaches the caller.
    const bool done = server && co_await server(identity, roomId);
    co_return sent || done;
}

Task<bool> LiveKitService::setParticipantRole(bool makeAdmin, QString identity, QString roomId, SetAdminCall server)
{
    const QString role = makeAdmin ? "admin" : "member";
    // Read before the map is overwritten, since it is what the rollback below restores. An empty
    // optional means that no role was known, and then the entry is removed instead of being set to
    // some default.
    const std::optional<QString> before = getParticipantRole(identity);
    m_roleMap.insert(identity, role);
    bool sent = false;
    if (localParticipant()) {
        try {
            co_await send(messages::RoleChange{identity, role, makeAdmin});
            plainLog("[LiveKitService] 广播角色变更成功: %1 -> %2", identity, role);
            sent = true;
        } catch (const std::exception& error) {
            plainLog("[LiveKitService] 广播角色变更失败: %1", errorText(error));
        }
    }
    notify();
    const bool done = server && co_await server(makeAdmin, identity, roomId);
    // One success is enough to keep the new role: a broadcast that failed with a server that
    // agreed still returns true.
    if (sent || done)
        co_return true;
    // Nothing took effect: the role shown is the one before.
    if (before)
        m_roleMap.insert(identity, *before);
    else
        m_roleMap.remove(identity);
    notify();
    co_return false;
}

Task<> LiveKitService::sendSyncRoles(QString identity)
{
    // The list is created empty but present, which makes the append below valid. A receiver
    // ignores a message whose roles are absent, while an empty list is merely a sync with nothing
    // to insert.
    messages::SyncRoles sync{QList<std::pair<QString, QString>>()};
    for (auto each = m_roleMap.cbegin(); each != m_roleMap.cend(); ++each)
        sync.roles->append({each.key(), each.value()});
    try {
        co_await send(sync, {identity});
    } catch (const std::exception&) {
        // The newcomer learns the roles from the next change.
    }
}

bool LiveKitService::sendsAsHostOrAdmin(const QString& identity) const
{
    // What the service itself sends has no sender.
    if (identity.isEmpty())
        return true;
    const std::optional<Participant> sender = remoteParticipant(identity);
    if (!sender)
        return false;
    const ParticipantInfo info = participantInfo(*sender);
    // An entry in the role map wins over the role in the participant's own info, so a change made
    // during the meeting counts at once: info "member" with map "admin" passes. The info is still
    // asked separately for "host", so a host passes whatever the map says.
    const QString role = m_roleMap.value(identity, info.role);
    return info.role == u"host" || role == u"host" || role == u"admin";
}

void LiveKitService::handleDataReceived(const RoomEvent& event)
{
    try {
        const messages::Message message = messages::read(event.data);
        // Whoever sent it: a type that no client of ours sends is somebody's mistake, or worse.
        if (const auto* other = std::get_if<messages::Other>(&message))
            throw Error(QString("unknown type \"%1\"").arg(other->type.left(64)));
        // MicRequest is the one type taken from anybody; the other known types need a host or an
        // admin behind them and are otherwise dropped without a log line. The handlers below rely
        // on this check and do not repeat it.
        if (!std::holds_alternative<messages::MicRequest>(message) && !sendsAsHostOrAdmin(event.identity))
            return;
        handle(event.identity, message);
    } catch (const std::exception& error) {
        plainLog("[LiveKitService] 解析数据消息失败: %1", errorText(error));
    }
}

// Started from handle(), which is no coroutine and does not await it. Errors therefore have to end
// here, because no caller would receive them.
Task<> LiveKitService::switchMicrophoneForMessage(bool on)
{
    try {
        co_await m_media->setMicrophone(on);
    } catch (const std::exception& error) {
        plainLog(on ? "[LiveKitService] 连麦获批开启麦克风失败: %1" : "[LiveKitService] 断开连麦关麦失败: %1",
                 errorText(error));
        notify();
    }
}

void LiveKitService::handle(const QString& sender, const messages::Message& message)
{
    const std::optional<Participant> local = localParticipant();
    // Empty while there is no local participant. The handlers that compare a target with it turn
    // away empty targets or an empty own identity first, as two empty strings would otherwise
    // match.
    const QString localIdentity = local ? local->identity : QString();
    std::visit(Overloaded{
                   [&](const messages::Chat& chat) {
                       const std::optional<Participant> from = remoteParticipant(sender);
                       const QString identity = sender.isEmpty() ? QString("unknown") : sender;
                       // The name falls back to the identity, and that to "unknown": a sender "u1"
                       // without a name is listed as "u1".
                       const QString name = from && !from->name.isEmpty() ? from->name : identity;
                       m_chat.append({identity, name, from ? metadataAvatarUrl(from->metadata) : std::nullopt,
                                      chat.message, false});
                       notify();
                   },
                   [&](const messages::MicRequest&) {
                       const std::optional<Participant> from = remoteParticipant(sender);
                       // A repeated request from the same sender changes nothing, so m_requests
                       // holds each identity once and the name and avatar maps stay in step with
                       // it.
                       if (!from || m_requests.contains(sender))
                           return;
                       const ParticipantInfo info = participantInfo(*from);
                       m_requests.append(sender);
                       m_requestNames.insert(sender, info.name);
                       m_requestAvatars.insert(sender, info.avatarUrl);
                       notify();
                   },
                   [&](const messages::MicRequestResponse& response) {
                       // Only an answer to our own open request turns the microphone on: a second manager's late
                       // approval finds nothing pending.
                       const bool wasPending = std::exchange(m_isMicRequestPending, false);
                       if (response.approved && local && wasPending)
                           switchMicrophoneForMessage(true);
                       notify();
                   },
                   [&](const messages::ClearChat&) {
                       m_chat.clear();
                       notify();
                   },
                   [&](const messages::RoleChange& change) {
                       if (change.targetIdentity.isEmpty())
                           return;
                       // Recorded for whoever is the target, as sendsAsHostOrAdmin() consults this
                       // map for later messages. Only the target itself also changes m_localRole
                       // and shows the toast.
                       m_roleMap.insert(change.targetIdentity, change.role);
                       if (change.targetIdentity == localIdentity) {
                           plainLog("[LiveKitService] 本地角色变更信令: %1 -> %2", m_localRole, change.role);
                           m_localRole = change.role;
                           ToastUtil::showIn(qobject_cast<QWidget*>(parent()), change.isAdmin
                                                                                   ? "您已被设为管理员，已获得主持权限"
                                                                                   : "您的管理员身份已被取消");
                       }
                       notify();
                   },
                   [&](const messages::SyncRoles& sync) {
                       if (!sync.roles)
                           return;
                       // Merges into the map: listed identities are overwritten, and those not
                       // listed keep the role they have.
                       for (const auto& [identity, role] : *sync.roles) {
                           m_roleMap.insert(identity, role);
                           if (identity == localIdentity)
                               m_localRole = role;
                       }
                       notify();
                   },
                   [&](const messages::KickParticipant& kick) {
                       if (localIdentity.isEmpty() || kick.targetIdentity != localIdentity)
                           return;
                       // Set before notify(), so that whoever reads the state on that call already
                       // finds the reason.
                       m_disconnectReason = "您已被移出会议";
                       notify();
                       disconnect();
                   },
                   [&](const messages::DisconnectMic& revoke) {
                       if (revoke.targetIdentity.isEmpty())
                           return;
                       // Everyone who receives this drops the target from the list; only the
                       // target goes on to switch off its microphone.
                       m_approved.removeIf(
                           [&](const ConnectedMicUser& user) { return user.identity == revoke.targetIdentity; });
                       if (revoke.targetIdentity == localIdentity) {
                           if (local)
                               switchMicrophoneForMessage(false);
                           ToastUtil::showIn(qobject_cast<QWidget*>(parent()), "主持人/管理员已断开您的连麦");
                       }
                       notify();
                   },
                   [](const messages::Other&) {},
               },
               message);
}

} // namespace ondrel
