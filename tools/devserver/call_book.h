#pragma once

#include "core/common/clock.h"
#include "devserver/server.h"

namespace ondrel::devserver {

/// The calls that the service relays: `server.state<CallBook>()`. It carries no media, only the signals, which go out
/// as socket frames (one-to-one as command 3, groups as command 4). A party that stays silent for `silenceLimit`
/// (scaled) has gone: a one-to-one call ends and its other party hears 105, a group call loses the member (205). Only
/// the time that the service runs counts: while its process stands still nobody is heard, so that is no silence.
/// Every operation checks that the sender belongs to the call, or to the group, and refuses otherwise. A one-to-one
/// call that a party ends leaves its record (40 or 41) in the chat. Clients take a record as the end of the call of
/// that chat, so a call ended by silence or by a new call leaves none: the silent party closes by its own count, and
/// the new call must live.
class CallBook {
public:
    static constexpr std::chrono::seconds silenceLimit{45};
    /// The content of the 105 that tells of a silent party.
    static constexpr char silenceReason[] = "对方网络异常，通话已结束";

    enum class Stage { Ringing, Running, Ended };

    struct PrivateCall {
        QString sessionId;
        UserId caller = 0;
        UserId callee = 0;
        /// "voice" or "video".
        QString mode;
        Stage stage = Stage::Ringing;
        /// When the callee accepted and when the call ended, 0 before.
        qint64 acceptedAt = 0;
        qint64 endedAt = 0;
        /// The heartbeats each side has sent.
        int callerBeats = 0;
        int calleeBeats = 0;

        UserId peerOf(UserId user) const { return user == caller ? callee : caller; }
    };

    struct GroupMember {
        bool isCamera = true;
        bool isMicroPhone = true;
        int beats = 0;
    };

    explicit CallBook(Server& server);
    ~CallBook();

    // One-to-one calls, named by the two users. Each refuses a user who is no party of such a call.
    const PrivateCall& setup(UserId caller, UserId callee, const QString& mode);
    /// `token` is the accepting device's, so that only the callee's other devices hear 111.
    void accept(UserId callee, UserId caller, const QString& token);
    void reject(UserId callee, UserId caller);
    void cancel(UserId caller, UserId callee);
    void hangUp(UserId user, UserId peer);
    void beat(UserId user, UserId peer);
    /// An offer (107), answer (108) or candidate (109), as the JSON text of its object.
    void relay(UserId user, UserId peer, int type, const QString& content);

    // Group calls. Each refuses a user who is no member of the group.
    void groupJoin(UserId user, qint64 groupId);
    void groupQuit(UserId user, qint64 groupId);
    /// The host leaves before anyone answered: the invitees are not told.
    void groupCancel(UserId user, qint64 groupId);
    void groupReject(UserId user, qint64 groupId);
    /// The host is in the call by its heartbeats alone.
    void groupBeat(UserId user, qint64 groupId);
    /// An offer (208), answer (209) or candidate (210) to one member, as the JSON text of its object.
    void groupRelay(UserId user, qint64 groupId, UserId to, int type, const QString& content);
    void groupDevices(UserId user, qint64 groupId, bool isCamera, bool isMicroPhone);

    /// For tests: the invitation (200) to a group call that `inviter` hosts, with the participants' maps as its
    /// content. It does not count the inviter in: a host joins by its heartbeats.
    void groupInvite(qint64 groupId, UserId inviter, UserId invitee, const QJsonArray& participants);

    /// The newest call between the two, ended or not.
    const PrivateCall* privateCall(UserId a, UserId b) const;
    /// Who is in the group's call now.
    QList<UserId> groupCallMembers(qint64 groupId) const;

private:
    class Watch;

    PrivateCall& callOf(UserId user, UserId peer);
    void end(PrivateCall& call);
    /// The ended call's record in the chat, from the caller: its duration, or `missed` for a call that never ran. It
    /// follows the signal that ended the call, which it would otherwise cut short.
    void writeRecord(const PrivateCall& call, const QString& missed);
    /// Starts the party's wait for its next heartbeat anew.
    void watch(PrivateCall& call, UserId party);
    void watch(qint64 groupId, UserId member);
    void arm(const QString& key, std::function<void()> silent);
    void disarm(const QString& key);
    void pushPrivate(UserId to, int type, UserId from, const QString& content = {});
    void pushGroup(UserId to, int type, UserId from, qint64 groupId, const QString& content = {});
    /// To every member of the group but `from`.
    void pushToGroup(int type, UserId from, qint64 groupId, const QString& content = {});
    /// Tells the others with `type`, or nobody for 0.
    void leave(UserId user, qint64 groupId, int type);

    Server& m_server;
    std::map<QString, PrivateCall> m_calls;
    std::map<qint64, std::map<UserId, GroupMember>> m_groupCalls;
    /// By the call and the party. A watch is stopped, never deleted, so that it can end its own call.
    std::map<QString, std::unique_ptr<Watch>> m_watches;
};

} // namespace ondrel::devserver
