/*
 * Keeps the devserver's private and group calls and turns their changes into signals pushed over
 * the sockets. A private call is stored under the chat of its two users, so a pair has one at a
 * time, and it stays there as ended until the next setup replaces it. A group call is the set of
 * users in it and goes when the last one leaves. Heartbeats restart a watch for each party; when
 * one runs out, the private call ends or the member leaves the group call.
 */
#include "devserver/call_book.h"

#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

constexpr int voiceInvitation = 100, videoInvitation = 101, accepted = 102, rejected = 103, cancelled = 104,
              failed = 105, hungUp = 106, answeredElsewhere = 111;
constexpr int groupInvitation = 200, groupRejected = 202, groupLeft = 205, groupJoined = 207, groupDevicesChanged = 211;

// One key for each party of each call, such as "p2p_10001_10002/10001".
QString watchKey(const QString& call, UserId party)
{
    return call + '/' + QString::number(party);
}

QString groupSession(qint64 groupId)
{
    return "group_" + QString::number(groupId);
}

QJsonObject privateSignal(int type, UserId from, UserId to, const QString& content)
{
    return {{"type", type},       {"sendId", from},     {"recvId", to}, {"sessionId", World::chatOf(from, to)},
            {"content", content}, {"sendTime", nowMs()}};
}

} // namespace

/// The wait for a party's next heartbeat. It counts only the time that the service runs, in steps: while its process
/// stands still (a busy machine) nobody can be heard, so a stand-still counts for two steps at most.
class CallBook::Watch {
public:
    explicit Watch(std::function<void()> silent) : m_silent(std::move(silent)) {}

    void start()
    {
        m_waited = 0ms;
        m_lastStep = nowMs();
        next();
    }
    void stop() { m_timer.stop(); }

private:
    static constexpr int steps = 9;

    // At least a millisecond, so that a very small time scale does not bring the step down to
    // zero.
    static std::chrono::milliseconds step() { return std::max(scaled(silenceLimit) / steps, 1ms); }
    // The last step is cut to what is left of the limit, so the silence is not noticed a whole
    // step late.
    void next() { m_timer.once(std::max(std::min(step(), scaled(silenceLimit) - m_waited), 1ms)); }
    void onStep()
    {
        const qint64 now = nowMs();
        // Were the scaled limit 9 s, a step would be 1 s, and a process that stood still for 30 s
        // would add 2 s here instead of using up the whole limit.
        m_waited += std::min(std::chrono::milliseconds(now - std::exchange(m_lastStep, now)), 2 * step());
        // A timer may fire a little early.
        if (m_waited + step() / 10 >= scaled(silenceLimit))
            m_silent();
        else
            next();
    }

    std::function<void()> m_silent;
    std::chrono::milliseconds m_waited{0};
    qint64 m_lastStep = 0;
    Timer m_timer{[this] { onStep(); }};
};

CallBook::CallBook(Server& server) : m_server(server) {}

// Defined here because destroying the watches needs the complete Watch class, which only this file
// has.
CallBook::~CallBook() = default;

const CallBook::PrivateCall& CallBook::setup(UserId caller, UserId callee, const QString& mode)
{
    if (mode != "voice" && mode != "video")
        throw Refusal("参数错误: mode 只能是 voice 或 video");
    if (caller == callee)
        throw Refusal("不能呼叫自己");
    // Called for its refusal of an unknown callee, before the old call is touched.
    m_server.accounts().at(callee);
    const QString session = World::chatOf(caller, callee);
    // A new call between the two ends the one before, and whoever did not start the new one is told.
    if (const auto old = m_calls.find(session); old != m_calls.end() && old->second.stage != Stage::Ended) {
        end(old->second);
        pushPrivate(callee, failed, caller, "对方已重新发起呼叫");
    }
    // The new call takes the place of the old one in the same entry, so its times and beat counts
    // start afresh.
    PrivateCall& call = m_calls[session] = {.sessionId = session, .caller = caller, .callee = callee, .mode = mode};
    // The caller beats while it rings; a ringing callee does not.
    watch(call, caller);
    pushPrivate(callee, mode == "voice" ? voiceInvitation : videoInvitation, caller);
    return call;
}

void CallBook::accept(UserId callee, UserId caller, const QString& token)
{
    PrivateCall& call = callOf(callee, caller);
    if (call.callee != callee)
        throw Refusal("只有被呼叫方可以接听");
    if (call.stage == Stage::Ended)
        throw Refusal("通话已结束");
    // A running call has been answered already, so a second accept can only come too late.
    if (call.stage == Stage::Running)
        throw Refusal("通话已在其他设备接听");
    call.stage = Stage::Running;
    // This time also marks the call as answered: writeRecord() writes a duration if it is set and
    // the text for a missed call if not.
    call.acceptedAt = nowMs();
    // From here on both parties have to beat; the caller has been watched since the setup.
    watch(call, callee);
    pushPrivate(caller, accepted, callee);
    m_server.sockets().pushToOtherDevices(callee, token, SocketCommand::PrivateMessage,
                                          privateSignal(answeredElsewhere, callee, caller, {}));
}

void CallBook::reject(UserId callee, UserId caller)
{
    PrivateCall& call = callOf(callee, caller);
    if (call.callee != callee)
        throw Refusal("只有被呼叫方可以拒绝");
    // Once the call is running or over, a late rejection does nothing and raises no error.
    if (call.stage != Stage::Ringing)
        return;
    end(call);
    pushPrivate(caller, rejected, callee);
    writeRecord(call, "对方已拒绝");
}

void CallBook::cancel(UserId caller, UserId callee)
{
    PrivateCall& call = callOf(caller, callee);
    if (call.caller != caller)
        throw Refusal("只有呼叫方可以取消");
    // A running call can be cancelled too; its record then shows the duration and not the text
    // given below.
    if (call.stage == Stage::Ended)
        return;
    end(call);
    pushPrivate(callee, cancelled, caller);
    writeRecord(call, "已取消");
}

void CallBook::hangUp(UserId user, UserId peer)
{
    PrivateCall& call = callOf(user, peer);
    if (call.stage == Stage::Ended)
        return;
    const bool byCaller = user == call.caller;
    end(call);
    pushPrivate(peer, hungUp, user);
    // The text counts only if nobody answered: a caller who hangs up leaves the same record as
    // cancel(), a callee the same as reject().
    writeRecord(call, byCaller ? "已取消" : "对方已拒绝");
}

void CallBook::beat(UserId user, UserId peer)
{
    PrivateCall& call = callOf(user, peer);
    if (call.stage == Stage::Ended)
        throw Refusal("通话已结束");
    ++(user == call.caller ? call.callerBeats : call.calleeBeats);
    // This starts a watch if the party had none. A callee who beats while it still rings is thus
    // watched from then on.
    watch(call, user);
}

void CallBook::relay(UserId user, UserId peer, int type, const QString& content)
{
    // After the end a signal is dropped in silence, but without any call between the two callOf()
    // refuses the request.
    if (callOf(user, peer).stage != Stage::Ended)
        pushPrivate(peer, type, user, content);
}

void CallBook::groupJoin(UserId user, qint64 groupId)
{
    m_server.state<World>().groupOf(user, groupId);
    auto& members = m_groupCalls[groupId];
    // Has to be asked before the next line, whose brackets create the entry. A repeated join then
    // only restarts the watch and is not announced again.
    const bool isNew = !members.contains(user);
    GroupMember& member = members[user];
    watch(groupId, user);
    if (!isNew)
        return;
    const Account& account = m_server.accounts().at(user);
    const QJsonObject card{{"nickName", account.nickName()},
                           {"headImage", account.headImage()},
                           {"isCamera", member.isCamera},
                           {"isMicroPhone", member.isMicroPhone}};
    pushToGroup(groupJoined, user, groupId, Json(card).encode());
}

void CallBook::groupQuit(UserId user, qint64 groupId)
{
    m_server.state<World>().groupOf(user, groupId);
    leave(user, groupId, groupLeft);
}

void CallBook::groupCancel(UserId user, qint64 groupId)
{
    m_server.state<World>().groupOf(user, groupId);
    // Type 0 makes leave() tell nobody.
    leave(user, groupId, 0);
}

void CallBook::groupReject(UserId user, qint64 groupId)
{
    m_server.state<World>().groupOf(user, groupId);
    // The user goes without a groupLeft signal, and the rejection is pushed even if the user had
    // never joined, as is usual for an invitation turned down.
    leave(user, groupId, 0);
    pushToGroup(groupRejected, user, groupId);
}

void CallBook::groupBeat(UserId user, qint64 groupId)
{
    m_server.state<World>().groupOf(user, groupId);
    ++m_groupCalls[groupId][user].beats;
    watch(groupId, user);
}

void CallBook::groupRelay(UserId user, qint64 groupId, UserId to, int type, const QString& content)
{
    const Group& group = m_server.state<World>().groupOf(user, groupId);
    if (!group.has(to))
        throw Refusal("对方不在该群聊中");
    pushGroup(to, type, user, groupId, content);
}

void CallBook::groupDevices(UserId user, qint64 groupId, bool isCamera, bool isMicroPhone)
{
    m_server.state<World>().groupOf(user, groupId);
    // find() keeps this from creating a call or a member. For a user outside the call nothing is
    // stored, yet the signal still goes out.
    if (const auto call = m_groupCalls.find(groupId); call != m_groupCalls.end() && call->second.contains(user)) {
        call->second[user].isCamera = isCamera;
        call->second[user].isMicroPhone = isMicroPhone;
    }
    const QJsonObject devices{{"isCamera", isCamera}, {"isMicroPhone", isMicroPhone}};
    pushToGroup(groupDevicesChanged, user, groupId, Json(devices).encode());
}

void CallBook::groupInvite(qint64 groupId, UserId inviter, UserId invitee, const QJsonArray& participants)
{
    const Group& group = m_server.state<World>().groupOf(inviter, groupId);
    if (!group.has(invitee))
        throw Refusal("对方不在该群聊中");
    pushGroup(invitee, groupInvitation, inviter, groupId, Json(participants).encode());
}

const CallBook::PrivateCall* CallBook::privateCall(UserId a, UserId b) const
{
    const auto found = m_calls.find(World::chatOf(a, b));
    return found == m_calls.end() ? nullptr : &found->second;
}

QList<UserId> CallBook::groupCallMembers(qint64 groupId) const
{
    QList<UserId> members;
    if (const auto call = m_groupCalls.find(groupId); call != m_groupCalls.end())
        for (const auto& [user, member] : call->second)
            members.append(user);
    return members;
}

CallBook::PrivateCall& CallBook::callOf(UserId user, UserId peer)
{
    m_server.accounts().at(peer);
    // The key is the same whichever of the two asks, so caller and callee reach one and the same
    // call.
    const auto found = m_calls.find(World::chatOf(user, peer));
    if (found == m_calls.end())
        throw Refusal("没有与该用户的通话");
    return found->second;
}

void CallBook::end(PrivateCall& call)
{
    // The end time must be set before writeRecord() computes the duration, which is why callers
    // end the call first and write the record after.
    call.endedAt = nowMs();
    call.stage = Stage::Ended;
    disarm(watchKey(call.sessionId, call.caller));
    disarm(watchKey(call.sessionId, call.callee));
}

void CallBook::writeRecord(const PrivateCall& call, const QString& missed)
{
    // 75,500 ms give 75 seconds and "01:15". Minutes are not carried into hours: 3,725 seconds
    // read "62:05".
    const qint64 seconds = call.acceptedAt > 0 ? (call.endedAt - call.acceptedAt) / 1000 : 0;
    const auto twoDigits = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
    const QString content =
        call.acceptedAt > 0 ? "通话时长 " + twoDigits(seconds / 60) + ':' + twoDigits(seconds % 60) : missed;
    const MessageType type = call.mode == "video" ? MessageType::VideoCallRecord : MessageType::VoiceCallRecord;
    // The record is sent in the caller's name, whoever ended the call.
    m_server.state<World>().send(call.caller, call.sessionId, {.content = content, .type = int(type)});
}

void CallBook::watch(PrivateCall& call, UserId party)
{
    // The callback keeps the key and not the call, because it runs later and must find whatever
    // call the entry holds by then.
    const QString session = call.sessionId;
    arm(watchKey(session, party), [this, session, party] {
        PrivateCall& silent = m_calls.at(session);
        if (silent.stage == Stage::Ended)
            return;
        // The party that is still there learns of the failure; no record is written on this path.
        end(silent);
        pushPrivate(silent.peerOf(party), failed, party, silenceReason);
    });
}

void CallBook::watch(qint64 groupId, UserId member)
{
    arm(watchKey(groupSession(groupId), member), [this, groupId, member] { leave(member, groupId, groupLeft); });
}

void CallBook::arm(const QString& key, std::function<void()> silent)
{
    // An existing watch keeps its first callback and the new one is dropped. That works because a
    // callback depends on nothing but the call and the party, which are also what the key is made
    // of.
    std::unique_ptr<Watch>& watch = m_watches[key];
    if (!watch)
        watch = std::make_unique<Watch>(std::move(silent));
    watch->start();
}

void CallBook::disarm(const QString& key)
{
    // The watch is stopped but not erased: this also runs from within its own callback, by way of
    // end() or leave(), and erasing would destroy the function while it runs.
    if (const auto found = m_watches.find(key); found != m_watches.end())
        found->second->stop();
}

void CallBook::pushPrivate(UserId to, int type, UserId from, const QString& content)
{
    m_server.sockets().push(to, SocketCommand::PrivateMessage, privateSignal(type, from, to, content));
}

void CallBook::pushGroup(UserId to, int type, UserId from, qint64 groupId, const QString& content)
{
    const QJsonObject signal{{"type", type},
                             {"sendId", from},
                             {"recvId", to},
                             {"groupId", groupId},
                             {"sessionId", groupSession(groupId)},
                             {"content", content},
                             {"sendTime", nowMs()}};
    m_server.sockets().push(to, SocketCommand::GroupMessage, signal);
}

void CallBook::pushToGroup(int type, UserId from, qint64 groupId, const QString& content)
{
    // Goes to the whole group and not just to those in the call, so that the others can see it
    // too; the sender and former members are left out.
    for (const auto& [user, member] : m_server.state<World>().group(groupId).members)
        if (user != from && !member.quit)
            pushGroup(user, type, from, groupId, content);
}

void CallBook::leave(UserId user, qint64 groupId, int type)
{
    const auto call = m_groupCalls.find(groupId);
    // erase() returns 0 for a user who is not in the call, so leaving twice is announced once at
    // most.
    if (call == m_groupCalls.end() || !call->second.erase(user))
        return;
    disarm(watchKey(groupSession(groupId), user));
    // Without its last member the call is gone. The iterator is invalid after this, so what
    // follows uses the group's id.
    if (call->second.empty())
        m_groupCalls.erase(call);
    if (type)
        pushToGroup(type, user, groupId);
}

} // namespace ondrel::devserver
