#include "calls/private_call_test.h"
#include "core/network/socket_command.h"
#include "support/call_party.h"

namespace ondrel::test {

namespace {

using Phase = PrivateCall::Phase;
using Stage = devserver::CallBook::Stage;

/// A description that the callee must never answer before its user has accepted.
const QString offerText = Json(QJsonObject{{"type", "offer"}, {"sdp", "v=0\r\n"}}).encode();

} // namespace

class PrivateRinging : public PrivateCallTest {};

TEST_F(PrivateRinging, TheCalleeRingsWithItsDevicesClosedUntilItDeclines)
{
    launchSynced();
    ringMe("voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    EXPECT_TRUE(isShown("接听"));
    // An offer before the user has accepted gets no answer and opens nothing.
    calls.relay(peer, me, 107, offerText);
    calls.relay(peer, me, 109, R"({"candidate":"candidate:1 1 UDP 1 127.0.0.1 9 typ host","sdpMLineIndex":0})");
    processEvents();
    EXPECT_EQ(requests("/webrtc/private/answer"), 0);
    EXPECT_FALSE(call()->media().localStream());
    EXPECT_FALSE(call()->media().isOpen());
    EXPECT_EQ(requests("/webrtc/private/heartbeat"), 0) << "a ringing callee sends no heartbeat";

    click("挂断");
    ASSERT_TRUE(sees("通话已结束"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(requests("/webrtc/private/reject"), 1);
    EXPECT_EQ(calls.privateCall(me, peer)->stage, Stage::Ended);
}

TEST_F(PrivateRinging, TheCallerHearsWhatBecameOfItsCall)
{
    struct Case {
        std::function<void(devserver::CallBook&)> peerDoes;
        QString told;
        /// What the service's call record in the chat reads.
        QString record;
    };
    const QList<Case> cases{
        {[](devserver::CallBook& book) { book.reject(peer, me); }, "对方拒绝了您的通话请求", "对方已拒绝"},
        {[](devserver::CallBook& book) {
             book.accept(peer, me, "another");
             book.hangUp(peer, me);
         },
         "对方已挂断，通话结束", "通话时长 00:00"},
    };
    launchSynced();
    for (const Case& each : cases) {
        server.clearRequests();
        callPeer("语音通话");
        ASSERT_TRUE(sees("等待对方接受邀请..."));
        EXPECT_EQ(server.lastRequest("/webrtc/private/setup").query,
                  Json(QJsonObject{{"uid", peerId}, {"mode", "voice"}}));
        EXPECT_EQ(requests("/webrtc/config/iceServers"), 1);
        each.peerDoes(calls);
        ASSERT_TRUE(sees(each.told));
        WAIT_FOR(!overlay().isActive());
        // Told once, by what the peer did: the dispatcher's note of the ended session does not speak over it.
        processEvents();
        EXPECT_TRUE(isShown(each.told));
        EXPECT_FALSE(isShown("对方已取消呼叫"));
        // The service's record stands in the chat and, as the newest message, under the conversation's name.
        WAIT_FOR(findAll(each.record).size() == 2);
    }
}

TEST_F(PrivateRinging, NobodyAnswersWhileTheRingLoops)
{
    setTimeScale(0.1);
    launchSynced();
    callPeer("视频通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    // The caller's own picture shows while it rings; nothing is sent before the callee accepts.
    WAIT_FOR(call()->media().localRenderer().hasSource());
    WAIT_FOR(call()->ringtone().rounds() > 0 || !overlay().isActive());
    ASSERT_TRUE(overlay().isActive()) << "the ring went round before the call gave up";
    EXPECT_EQ(requests("/webrtc/private/offer") + requests("/webrtc/private/candidate"), 0);
    ASSERT_TRUE(sees("对方无人接听，通话已取消"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(requests("/webrtc/private/cancel"), 1);
}

TEST_F(PrivateRinging, AFailureShowsItsReason)
{
    launchSynced();
    for (const auto& [content, told] : {std::pair{"对方正在通话中", "对方正在通话中"}, std::pair{"", "通话失败"}}) {
        ringMe("video");
        ASSERT_TRUE(sees("邀请你进行视频通话"));
        server.sockets().push(me, SocketCommand::PrivateMessage,
                              QJsonObject{{"type", 105},
                                          {"sendId", peer},
                                          {"recvId", me},
                                          {"content", content},
                                          {"sessionId", chat},
                                          {"sendTime", nowMs()}});
        ASSERT_TRUE(sees(told));
        WAIT_FOR(!overlay().isActive());
        calls.cancel(peer, me);
    }
}

TEST_F(PrivateRinging, OnlyTheFirstFreshInvitationRings)
{
    const devserver::UserId other = peer + 1;
    world.befriend(me, other);
    launchSynced();
    // Too old to ring.
    server.sockets().push(
        me, SocketCommand::PrivateMessage,
        QJsonObject{
            {"type", 100}, {"sendId", peer}, {"recvId", me}, {"sessionId", chat}, {"sendTime", nowMs() - 36'000}});
    processEvents();
    EXPECT_FALSE(overlay().isActive());
    ringMe("voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    // A second invitation during a call is dropped without an answer.
    server.sockets().push(me, SocketCommand::PrivateMessage,
                          QJsonObject{{"type", 101},
                                      {"sendId", other},
                                      {"recvId", me},
                                      {"sessionId", devserver::World::chatOf(me, other)},
                                      {"sendTime", nowMs()}});
    processEvents();
    EXPECT_EQ(overlay().card().targetId, peerId);
    EXPECT_EQ(requests("/webrtc/private/reject"), 0);
    EXPECT_FALSE(isShown("邀请你进行视频通话"));
}

TEST_F(PrivateRinging, AnsweredOnAnotherDevice)
{
    launchSynced();
    ringMe("voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    CallParty otherDevice(server, me);
    otherDevice.post(Path("/webrtc/private/accept").with("uid", peerId));
    ASSERT_TRUE(sees("通话已在其他设备接听"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(requests("/webrtc/private/accept"), 1) << "only the other device's";
}

TEST_F(PrivateRinging, NoDeviceMeansNoRing)
{
    struct Case {
        const char* setting;
        const char* value;
        const char* menuItem;
    };
    launchSynced();
    for (const Case& each : {Case{"ONDREL_CAMERAS", "", "视频通话"}, Case{"ONDREL_DENY", "microphone", "语音通话"}}) {
        SCOPED_TRACE(each.setting);
        const QByteArray before = qgetenv(each.setting);
        qputenv(each.setting, each.value);
        callPeer(each.menuItem);
        ASSERT_TRUE(sees("获取麦克风或摄像头失败: *"));
        WAIT_FOR(!overlay().isActive());
        EXPECT_EQ(requests("/webrtc/private/setup"), 0);
        qputenv(each.setting, before);
    }
}

TEST_F(PrivateRinging, AFailedIceFetchStillRingsAndTheCredentialStaysOutOfTheLog)
{
    launchSynced();
    callPeer("语音通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    click("挂断");
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(requests("/webrtc/private/cancel"), 1);
    const QString log = loggedLines().join('\n');
    EXPECT_TRUE(log.contains("******"));
    EXPECT_FALSE(log.contains("t:rn@pass/word"));

    server.faults().fail("/webrtc/config/iceServers");
    callPeer("语音通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    EXPECT_EQ(requests("/webrtc/private/setup"), 2);
}

TEST_F(PrivateRinging, NarrowWindowsKeepTheCallsRoutePageOnlyWhileItIsShownFull)
{
    launchSynced(narrowWindow);
    ringMe("voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    WAIT_FOR(location() == "/chat_private_video");
    PrivateCall* ringing = call();
    // Back minimises, and the page goes with the full view.
    press(Qt::Key_Escape);
    WAIT_FOR(overlay().isMinimized() && location() != "/chat_private_video");
    // A page pushed for another call meanwhile stands for nothing and leaves, so it cannot catch the clicks.
    routerProvider().push(Path("/chat_private_video").with("targetId", "99").with("isHost", "true"));
    EXPECT_EQ(location(), "/chat_private_video");
    WAIT_FOR(location() != "/chat_private_video");
    EXPECT_EQ(call(), ringing);
    click("返回通话");
    WAIT_FOR(!overlay().isMinimized() && location() == "/chat_private_video");
    EXPECT_EQ(call(), ringing) << "the page stands in for the running call";
    click("挂断");
    WAIT_FOR(!overlay().isActive());
    WAIT_FOR(location() != "/chat_private_video");
    EXPECT_EQ(requests("/webrtc/private/reject"), 1);
}

TEST_F(PrivateRinging, AnAcceptedCallThatNeverGetsItsOfferEndsWhenTheServiceIsGone)
{
    launchSynced();
    ringMe("voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    EXPECT_EQ(requests("/webrtc/private/heartbeat"), 0) << "a ringing callee sends none";
    click("接听");
    ASSERT_TRUE(sees("正在建立连接..."));
    // Its devices are open now, so it beats, and three lost beats close it.
    WAIT_FOR(requests("/webrtc/private/heartbeat") > 0);
    server.faults().fail("/webrtc/private/heartbeat");
    ASSERT_TRUE(sees("通话已结束"));
    WAIT_FOR(!overlay().isActive());
}

TEST_F(PrivateRinging, ACallerBeatsAndWaitsForAnAnswerOnlyOnceTheServiceHasItsCall)
{
    launchSynced();
    // The devices wait for the ICE servers, which never answer: the setup goes only once that request has timed out,
    // two heartbeats' time later. Until then the service knows no call to beat for, and would refuse each beat.
    server.faults().stall("/webrtc/config/iceServers", 1);
    callPeer("语音通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    WAIT_FOR(requests("/webrtc/private/heartbeat") > 0);
    QStringList order;
    for (const devserver::Request& request : server.requests())
        if (request.path.startsWith("/webrtc/private/") && !order.contains(request.path))
            order.append(request.path);
    EXPECT_EQ(order.mid(0, 2), QStringList({"/webrtc/private/setup", "/webrtc/private/heartbeat"}));
    // The callee rings from the setup on, and the caller waits its whole minute from then, beating meanwhile.
    ASSERT_TRUE(sees("对方无人接听，通话已取消"));
    EXPECT_GE(requests("/webrtc/private/heartbeat"), 2);
    WAIT_FOR(!overlay().isActive());
}

TEST_F(PrivateRinging, ThreeLostHeartbeatsEndTheCall)
{
    launchSynced();
    callPeer("语音通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    // Accepted, the call no longer gives up on its own; the caller beats on.
    calls.accept(peer, me, {});
    peerBeats();
    WAIT_FOR(requests("/webrtc/private/offer") == 1);
    WAIT_FOR(requests("/webrtc/private/heartbeat") > 0);
    server.faults().fail("/webrtc/private/heartbeat");
    const int before = requests("/webrtc/private/heartbeat");
    ASSERT_TRUE(sees("通话已结束"));
    EXPECT_EQ(requests("/webrtc/private/heartbeat") - before, 3);
    WAIT_FOR(!overlay().isActive());
    // The service, hearing nothing more, ends the call for the other side.
    WAIT_FOR(calls.privateCall(me, peer)->stage == Stage::Ended);
}

} // namespace ondrel::test
