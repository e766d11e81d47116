#include "core/network/socket_command.h"
#include "devserver/call_book.h"
#include "devserver/world/world.h"
#include "services/calls/ice_servers.h"
#include "support/call_party.h"
#include "support/devserver.h"
#include "support/test.h"

#include <thread>

namespace ondrel::test {
namespace {

using devserver::CallBook;
using devserver::UserId;
using devserver::demo::chen;
using devserver::demo::me;
using devserver::demo::shen;
using devserver::demo::su;

Path toPeer(const char* path, UserId peer)
{
    return Path(path).with("uid", peer);
}

Path inGroup(const char* path, qint64 groupId)
{
    return Path(path).with("groupId", groupId);
}

/// The newest frame that carried a signal of this type.
Json frameOf(const CallParty& party, qint64 type)
{
    for (qsizetype i = party.frames().size() - 1; i >= 0; --i) {
        const Json& frame = party.frames()[i];
        if (frame["data"]["type"].integer() == type)
            return frame;
    }
    return {};
}

/// The devserver's call endpoints straight through parties of their own, each user with one device unless said.
class CallRelay : public testing::Test {
protected:
    CallRelay() : server(startDevserver()) {}

    devserver::Server& server;
    CallBook& book = server.state<CallBook>();
};

TEST_F(CallRelay, OneToOneSignalsReachTheirAddresseeAloneAsPrivateFrames)
{
    CallParty caller(server, me), callee(server, su), calleeElsewhere(server, su), stranger(server, chen);

    const Json servers = caller.request("GET", "/webrtc/config/iceServers")["data"];
    const QJsonArray entries = IceServers::normalise(IceServers::readReply(servers));
    ASSERT_EQ(entries.size(), 2) << servers.encode().toStdString();
    const QString credential = entries[1]["credential"].toString();
    for (const QChar special : {':', '@', '/'})
        EXPECT_TRUE(credential.contains(special)) << credential.toStdString();
    EXPECT_TRUE(entries[0]["urls"][0].toString().startsWith("stun:127.0.0.1:"));

    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    WAIT_FOR(callee.received(100) && calleeElsewhere.received(100));
    const Json invitation = frameOf(callee, 100);
    EXPECT_EQ(commandOf(invitation), SocketCommand::PrivateMessage);
    EXPECT_EQ(invitation["data"]["sessionId"].text(), devserver::World::chatOf(me, su));
    EXPECT_EQ(invitation["data"]["sendId"].integer(), me);
    EXPECT_EQ(invitation["data"]["recvId"].integer(), su);
    EXPECT_NEAR(double(invitation["data"]["sendTime"].integer()), double(nowMs()), 10'000);

    callee.post(toPeer("/webrtc/private/accept", me));
    WAIT_FOR(caller.received(102) && calleeElsewhere.received(111));
    EXPECT_EQ(book.privateCall(me, su)->stage, CallBook::Stage::Running);

    const Json offer = Json::parse(R"({"sdp": "v=0\r\n", "type": "offer"})");
    caller.post(toPeer("/webrtc/private/offer", su), offer);
    const Json candidate = Json::parse(R"({"candidate": "candidate:1 1 udp 1 127.0.0.1 9 typ host", "sdpMid": "0",
        "sdpMLineIndex": 0})");
    caller.post(toPeer("/webrtc/private/candidate", su), candidate);
    callee.post(toPeer("/webrtc/private/answer", me), Json::parse(R"({"sdp": "v=0\r\n", "type": "answer"})"));
    callee.post(toPeer("/webrtc/private/candidate", me), candidate);
    WAIT_FOR(callee.received(107) && callee.received(109) && caller.received(108) && caller.received(109));
    EXPECT_EQ(sdpOf(callee.signalsOf(107)[0].content()), offer);
    EXPECT_EQ(candidateOf(caller.signalsOf(109)[0].content()), candidate);

    // Nobody outside the call may signal it.
    EXPECT_EQ(stranger.post(toPeer("/webrtc/private/handup", su))["message"].text(), "没有与该用户的通话");

    callee.post(toPeer("/webrtc/private/handup", me));
    WAIT_FOR(caller.received(106));
    EXPECT_EQ(caller.post(toPeer("/webrtc/private/heartbeat", su))["message"].text(), "通话已结束");

    EXPECT_FALSE(callee.received(111));
    EXPECT_TRUE(stranger.frames().isEmpty());
    for (const CallParty* party : {&caller, &callee, &calleeElsewhere})
        for (const Json& frame : party->frames())
            EXPECT_EQ(commandOf(frame), SocketCommand::PrivateMessage) << frame.encode().toStdString();
}

TEST_F(CallRelay, RejectAndCancelEndARingingCall)
{
    CallParty caller(server, me), callee(server, su), calleeElsewhere(server, su);

    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "video"));
    WAIT_FOR(callee.received(101) && calleeElsewhere.received(101));
    callee.post(toPeer("/webrtc/private/reject", me));
    WAIT_FOR(caller.received(103));
    EXPECT_EQ(book.privateCall(me, su)->stage, CallBook::Stage::Ended);
    // A late accept of the other device finds the call over.
    EXPECT_EQ(calleeElsewhere.post(toPeer("/webrtc/private/accept", me))["message"].text(), "通话已结束");

    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    WAIT_FOR(callee.received(100));
    caller.post(toPeer("/webrtc/private/cancel", su));
    WAIT_FOR(callee.received(104) && calleeElsewhere.received(104));
    EXPECT_FALSE(caller.received(102));

    // A call that the callee starts back while it rings ends the first, and its caller hears of it.
    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    WAIT_FOR(book.privateCall(me, su)->stage == CallBook::Stage::Ringing);
    callee.post(toPeer("/webrtc/private/setup", me).with("mode", "voice"));
    WAIT_FOR(caller.received(105) && caller.received(100));
    EXPECT_FALSE(callee.received(105));
}

TEST_F(CallRelay, BadInputIsRefusedAndRelaysNothing)
{
    server.state<devserver::World>().createGroup("通话群", me, {me, su}, 30001);
    CallParty caller(server, me), callee(server, su), stranger(server, shen);
    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    WAIT_FOR(callee.received(100));
    const qsizetype heard = callee.frames().size() + caller.frames().size();

    const Json sdp = Json::parse(R"({"sdp": "v=0", "type": "offer"})");
    const struct {
        CallParty* party;
        Path path;
        Json body;
        const char* refusal;
    } cases[] = {
        {&caller, toPeer("/webrtc/private/setup", 99999).with("mode", "voice"), {}, "用户不存在"},
        {&caller, Path("/webrtc/private/setup").with("uid", "su").with("mode", "voice"), {}, "参数错误: uid"},
        {&caller, toPeer("/webrtc/private/setup", su), {}, "参数错误: mode"},
        {&caller, toPeer("/webrtc/private/setup", me).with("mode", "voice"), {}, "不能呼叫自己"},
        {&caller, toPeer("/webrtc/private/accept", su), {}, "只有被呼叫方可以接听"},
        {&callee, toPeer("/webrtc/private/cancel", me), {}, "只有呼叫方可以取消"},
        {&caller, toPeer("/webrtc/private/offer", su), Json::parse(R"({"sdp": 5, "type": "offer"})"), "参数错误"},
        {&caller, toPeer("/webrtc/private/offer", su), Json::parse(R"({"sdp": "v=0", "type": "answer"})"), "参数错误"},
        {&caller, toPeer("/webrtc/private/candidate", su), Json::parse("{}"), "参数错误"},
        {&stranger, toPeer("/webrtc/private/candidate", su), Json::parse(R"({"candidate": "c"})"),
         "没有与该用户的通话"},
        {&stranger, inGroup("/webrtc/group/join", 30001), {}, "你不在该群聊中"},
        {&caller, Path("/webrtc/group/join").with("groupId", "x"), {}, "参数错误: groupId"},
        {&caller, "/webrtc/group/offer", Json(QJsonObject{{"groupId", 30001}, {"userId", su}, {"offer", sdp.value()}}),
         "须为 JSON 文本"},
        {&caller, "/webrtc/group/offer", Json(QJsonObject{{"groupId", 30001}, {"userId", su}, {"offer", "not json"}}),
         "参数错误"},
        {&caller, "/webrtc/group/offer",
         Json(QJsonObject{{"groupId", "group_30001"}, {"userId", shen}, {"offer", sdp.encode()}}), "对方不在该群聊中"},
    };
    for (const auto& [party, path, body, refusal] : cases) {
        const Json envelope = party->post(path, body);
        EXPECT_NE(envelope["code"].integer(), 200) << path.toString().toStdString();
        EXPECT_TRUE(envelope["message"].text().contains(refusal))
            << path.toString().toStdString() << ": " << envelope.encode().toStdString();
    }
    processEvents();
    EXPECT_EQ(callee.frames().size() + caller.frames().size(), heard);
    EXPECT_TRUE(stranger.frames().isEmpty());
}

TEST_F(CallRelay, APartySilentForFortyFiveSecondsEndsTheCall)
{
    setTimeScale(0.02);
    CallParty caller(server, me), callee(server, su);
    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    caller.beat(toPeer("/webrtc/private/heartbeat", su));
    WAIT_FOR(callee.received(100));
    callee.post(toPeer("/webrtc/private/accept", me));
    callee.beat(toPeer("/webrtc/private/heartbeat", me));

    // Beating, both stay for longer than twice the limit.
    WAIT_FOR(callee.heartbeats() >= 7);
    EXPECT_FALSE(caller.received(105) || callee.received(105));
    EXPECT_EQ(book.privateCall(me, su)->stage, CallBook::Stage::Running);
    // Nor does a service that stands still, as on a busy machine, take that for silence: it hears the beats after.
    const int heard = book.privateCall(me, su)->calleeBeats;
    std::this_thread::sleep_for(scaled(CallBook::silenceLimit) * 2);
    WAIT_FOR(book.privateCall(me, su)->calleeBeats >= heard + 3 || caller.received(105));
    EXPECT_FALSE(caller.received(105) || callee.received(105));
    EXPECT_EQ(book.privateCall(me, su)->stage, CallBook::Stage::Running);

    callee.stopHeartbeats();
    WAIT_FOR(caller.received(105));
    EXPECT_EQ(caller.signalsOf(105)[0].content().text(), CallBook::silenceReason);
    EXPECT_EQ(caller.signalsOf(105)[0].senderId, QString::number(su));
    EXPECT_EQ(book.privateCall(me, su)->stage, CallBook::Stage::Ended);
    EXPECT_FALSE(callee.received(105));

    // A caller who goes silent while it rings is gone too.
    caller.stopHeartbeats();
    caller.post(toPeer("/webrtc/private/setup", su).with("mode", "voice"));
    WAIT_FOR(callee.received(105));
    EXPECT_EQ(callee.signalsOf(105)[0].senderId, QString::number(me));
}

TEST_F(CallRelay, GroupSignalsGoToTheMembersAsGroupFrames)
{
    constexpr qint64 group = 30001;
    server.state<devserver::World>().createGroup("通话群", me, {me, su, chen}, group);
    CallParty host(server, me), joiner(server, su), invitee(server, chen), outsider(server, shen);

    const QJsonArray participants{QJsonObject{{"id", QString::number(me)}, {"nickName", "我"}}};
    book.groupInvite(group, me, chen, participants);
    WAIT_FOR(invitee.received(200));
    EXPECT_EQ(Json::parse(invitee.signalsOf(200)[0].content().text()), Json(participants));

    host.post(inGroup("/webrtc/group/heartbeat", group));
    EXPECT_EQ(book.groupCallMembers(group), QList<UserId>{me});

    joiner.post(inGroup("/webrtc/group/join", group));
    WAIT_FOR(host.received(207) && invitee.received(207));
    const Json card = Json::parse(host.signalsOf(207)[0].content().text());
    EXPECT_EQ(card["nickName"].text(), server.accounts().at(su).nickName());
    EXPECT_TRUE(card["isCamera"].isTrue() && card["isMicroPhone"].isTrue()) << card.encode().toStdString();
    EXPECT_EQ(host.signalsOf(207)[0].groupId(), QString::number(group));

    const QString offer = sdpText(Json::parse(R"({"sdp": "v=0", "type": "offer"})"));
    joiner.post("/webrtc/group/offer", QJsonObject{{"groupId", group}, {"userId", me}, {"offer", offer}});
    host.post("/webrtc/group/answer",
              QJsonObject{{"groupId", group}, {"userId", su}, {"answer", R"({"sdp": "v=0", "type": "answer"})"}});
    host.post("/webrtc/group/candidate",
              QJsonObject{{"groupId", group}, {"userId", su}, {"candidate", R"({"candidate": "c", "sdpMid": "0"})"}});
    WAIT_FOR(host.received(208) && joiner.received(209) && joiner.received(210));
    EXPECT_EQ(host.signalsOf(208)[0].content().text(), offer);

    joiner.post("/webrtc/group/device",
                QJsonObject{{"groupId", group}, {"isCamera", false}, {"isMicroPhone", true}, {"isShareScreen", false}});
    invitee.post(inGroup("/webrtc/group/reject", group));
    joiner.post(inGroup("/webrtc/group/quit", group));
    WAIT_FOR(host.received(211) && invitee.received(211) && host.received(202) && host.received(205) &&
             invitee.received(205));
    EXPECT_FALSE(Json::parse(host.signalsOf(211)[0].content().text())["isCamera"].isTrue());
    EXPECT_EQ(book.groupCallMembers(group), QList<UserId>{me});

    EXPECT_FALSE(invitee.received(208) || invitee.received(209) || invitee.received(210));
    EXPECT_FALSE(joiner.received(207) || joiner.received(205));
    EXPECT_TRUE(outsider.frames().isEmpty());
    for (const CallParty* party : {&host, &joiner, &invitee})
        for (const Json& frame : party->frames())
            EXPECT_EQ(commandOf(frame), SocketCommand::GroupMessage) << frame.encode().toStdString();
}

TEST_F(CallRelay, ASilentGroupMemberLeavesTheCall)
{
    setTimeScale(0.02);
    constexpr qint64 group = 30001;
    server.state<devserver::World>().createGroup("通话群", me, {me, su}, group);
    CallParty host(server, me), member(server, su);
    host.beat(inGroup("/webrtc/group/heartbeat", group));
    member.post(inGroup("/webrtc/group/join", group));
    WAIT_FOR(host.received(207));
    WAIT_FOR(!book.groupCallMembers(group).contains(su));
    WAIT_FOR(host.received(205));
    EXPECT_EQ(host.signalsOf(205)[0].senderId, QString::number(su));
    EXPECT_EQ(book.groupCallMembers(group), QList<UserId>{me});
}

} // namespace
} // namespace ondrel::test
