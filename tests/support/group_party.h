#pragma once

#include "support/call_party.h"

namespace ondrel::test {

/// A member of a group call beside the application, with a capture and connections of its own: it connects and offers
/// to whoever joins after it, answers offers, and adds candidates once the remote description is set, as a client of
/// the service does.
class GroupParty : public QObject {
public:
    using UserId = devserver::UserId;

    GroupParty(devserver::Server& server, UserId user, qint64 groupId);
    ~GroupParty() override;

    UserId id() const { return m_party.id(); }
    CallParty& party() { return m_party; }

    /// Opens its devices, then hosts (by its heartbeats) or joins.
    void host();
    void join();
    void quit();
    /// Its camera on or off, and the others told.
    void setCamera(bool on);
    /// Connects with this member alone, and leaves the others' offers unanswered.
    void keepTo(UserId only) { m_only = only; }

    /// Pictures it has decoded from `user`.
    int framesFrom(UserId user) const;

private:
    struct Peer;

    void openDevices();
    void poll();
    Task<> handle(CallSignal signal);
    Peer& peerOf(UserId user);
    Task<> connectTo(UserId user);
    Task<> offer(UserId user);
    Task<> answer(UserId user, Json offer);
    Task<> addHeld(UserId user);
    void relay(const char* path, UserId to, const char* key, const QString& text);

    CallParty m_party;
    qint64 m_groupId;
    std::shared_ptr<LocalMediaStream> m_stream;
    std::map<UserId, std::unique_ptr<Peer>> m_peers;
    std::optional<UserId> m_only;
    qsizetype m_read = 0;
    Timer m_poll{[this] { poll(); }};
};

} // namespace ondrel::test
