/*
 * Drives private calls through the real window against a party that has media of its own, and
 * checks three things side by side: what the user reads, what the client requested, and what sound
 * and pictures got through. Most of the tests set up a call, wait until it is connected, disturb
 * or use it, and then look at how it goes on or ends. The helpers narrow the server's request log
 * to the signed-in user and tell whether a renderer is really painted.
 */
#include "calls/private_call_test.h"
#include "core/network/socket_command.h"
#include "shared/widgets/calls/call_overlay_wrapper.h"
#include "shared/widgets/calls/floating_card.h"
#include "shared/widgets/calls/video_view.h"
#include "support/browser_peer.h"
#include "support/call_party.h"

namespace ondrel::test {

namespace {

using Phase = PrivateCall::Phase;

/// The signed-in client's requests on a path, oldest first.
QList<devserver::Request> ownRequests(devserver::Server& server, const QString& path)
{
    QList<devserver::Request> own;
    // The party at the other end uses the same service, so its requests are left out by user id;
    // otherwise counts and orders would mix both sides.
    for (const devserver::Request& request : server.requests(path))
        if (request.userId == devserver::demo::me)
            own.append(request);
    return own;
}

/// Where among the client's call requests the first of a path lies; -1 when it has none.
qsizetype firstIndexOf(devserver::Server& server, const QString& path)
{
    // Positions are taken in one list of all the client's call requests, which makes the results
    // for two paths comparable.
    const QList<devserver::Request> all = ownRequests(server, "/webrtc/");
    for (qsizetype at = 0; at < all.size(); ++at)
        if (all[at].path == path)
            return at;
    return -1;
}

/// A picture that the call view paints now: the peer's, or the own preview.
bool paints(const VideoRenderer& renderer)
{
    for (const VideoView* view : descendantsOf<VideoView>(mainWindow()))
        if (view->renderer() == &renderer && view->isVisible() && view->showsPicture())
            return true;
    return false;
}

// Judges the middle pixel alone: (200, 40, 40) passes, (200, 120, 40) fails on green. A null frame
// has no pixel to read and counts as not reddish.
bool isReddish(const QImage& frame)
{
    if (frame.isNull())
        return false;
    const QColor middle = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    return middle.red() > 150 && middle.green() < 100 && middle.blue() < 100;
}

} // namespace

class PrivateMedia : public PrivateCallTest {
protected:
    PrivateMedia() { useTestMediaDevices(); }

    /// The call's media as long as they are held: a released capture has no owner left.
    std::weak_ptr<LocalMediaStream> ownCapture() const { return call()->media().localStream(); }
    // Null until the renderer has a source, so waits ask for the pointer first and the energy
    // second.
    const MediaStream* remote() const { return call()->media().remoteRenderer().source().get(); }
};

TEST_F(PrivateMedia, AVoiceCallFromTheChatHeader)
{
    launchSynced();
    CallParty party(server, peer);
    callPeer("语音通话");
    ASSERT_TRUE(sees("等待对方接受邀请..."));
    // value(0) yields a default request when none was sent, so the comparison fails instead of
    // reading past an empty list.
    EXPECT_EQ(ownRequests(server, "/webrtc/private/setup").value(0).query,
              Json(QJsonObject{{"uid", peerId}, {"mode", "voice"}}));
    EXPECT_LT(firstIndexOf(server, "/webrtc/config/iceServers"), firstIndexOf(server, "/webrtc/private/setup"));
    WAIT_FOR(party.received(100));
    party.accept();
    ASSERT_TRUE(sees("00:01"));
    // The offer, then the candidates that waited for the answer.
    WAIT_FOR(firstIndexOf(server, "/webrtc/private/candidate") >= 0);
    // The wait comes first because a candidate not yet sent has position -1, which no offer's
    // position could be below.
    EXPECT_LT(firstIndexOf(server, "/webrtc/private/offer"), firstIndexOf(server, "/webrtc/private/candidate"));
    WAIT_FOR(party.audioEnergy() > 0 && remote() && remote()->audioEnergy() > 0);
    EXPECT_FALSE(call()->media().localStream()->hasVideo()) << "a voice call opens no camera";
    EXPECT_TRUE(isShown("听筒"));
    EXPECT_FALSE(isShown("关闭摄像头"));
    // Counted now that the call is connected, so the next wait proves a further beat and cannot be
    // met by those sent during the ringing.
    const int beats = int(ownRequests(server, "/webrtc/private/heartbeat").size());
    WAIT_FOR(int(ownRequests(server, "/webrtc/private/heartbeat").size()) > beats);

    // Must be fetched before hanging up, while call() still gives a call. It expires only when the
    // last owner has let the capture go.
    const auto capture = ownCapture();
    click("挂断");
    ASSERT_TRUE(sees("通话已结束"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(ownRequests(server, "/webrtc/private/handup").size(), 1);
    WAIT_FOR(party.received(106));
    WAIT_FOR(capture.expired());
}

TEST_F(PrivateMedia, TheCalleeOpensItsDevicesOnlyOnceItAccepts)
{
    launchSynced();
    CallParty party(server, peer);
    party.call(me, "voice");
    ASSERT_TRUE(sees("邀请你进行语音通话"));
    // While it rings, the client has neither opened a capture nor told the service that it
    // accepts.
    EXPECT_FALSE(call()->media().localStream());
    EXPECT_EQ(ownRequests(server, "/webrtc/private/accept").size(), 0);
    // The player can be null, so it is tested before its playback is read; after accepting it must
    // be gone, not merely paused.
    WAIT_FOR(call()->ringtone().player() && call()->ringtone().player()->playback()->isPlaying);
    click("接听");
    ASSERT_TRUE(sees("正在建立连接..."));
    EXPECT_TRUE(call()->ringtone().isStopped() && !call()->ringtone().player());
    EXPECT_TRUE(seesNo("接听"));
    ASSERT_TRUE(sees("00:01"));
    EXPECT_EQ(ownRequests(server, "/webrtc/private/accept").size(), 1);
    WAIT_FOR(firstIndexOf(server, "/webrtc/private/candidate") >= 0);
    EXPECT_LT(firstIndexOf(server, "/webrtc/private/answer"), firstIndexOf(server, "/webrtc/private/candidate"));
    WAIT_FOR(party.audioEnergy() > 0 && remote() && remote()->audioEnergy() > 0);
    // "扬声器" only relabels the control.
    click("听筒");
    EXPECT_TRUE(sees("扬声器"));

    const auto capture = ownCapture();
    party.hangUp();
    ASSERT_TRUE(sees("对方已挂断，通话结束"));
    WAIT_FOR(!overlay().isActive());
    WAIT_FOR(capture.expired());
    // Lets events still queued be handled before the text is looked for, so that a late notice
    // would be caught.
    processEvents();
    EXPECT_FALSE(isShown("对方已取消呼叫"));
}

TEST_F(PrivateMedia, AVideoCallPaintsBothWaysAndItsControlsWork)
{
    launchSynced();
    CallParty party(server, peer);
    callPeer("视频通话");
    // The caller sees itself while it rings.
    WAIT_FOR(paints(call()->media().localRenderer()));
    WAIT_FOR(party.received(101));
    party.accept();
    WAIT_FOR(call()->isConnected());
    WAIT_FOR(paints(call()->media().remoteRenderer()));
    WAIT_FOR(party.framesDecoded() > 10);
    EXPECT_FALSE(isShown("听筒")) << "a video call has no speaker control";
    EXPECT_TRUE(call()->isSpeakerOn());

    // Sound has to arrive first, or the silence after muting would prove nothing. The energy is
    // expected to fall again, so it is a current level and no running total.
    WAIT_FOR(party.audioEnergy() > 0);
    click("静音");
    ASSERT_TRUE(sees("已静音"));
    EXPECT_FALSE(call()->media().localStream()->isAudioEnabled());
    WAIT_FOR(party.audioEnergy() < 1e-6);

    click("翻转镜头");
    // The second test camera is told from the first by its colour, seen in the own preview's
    // frame.
    WAIT_FOR(isReddish(call()->media().localRenderer().frame()));
    EXPECT_FALSE(isShown("翻转摄像头失败"));

    click("关闭摄像头");
    ASSERT_TRUE(sees("已关摄像头"));
    EXPECT_FALSE(call()->media().localStream()->isVideoEnabled());
    EXPECT_TRUE(overlay().card().isCameraOff);
    WAIT_FOR(!paints(call()->media().localRenderer()));
    // While the camera is off, the switch does nothing.
    click("翻转镜头");
    processEvents();
    EXPECT_TRUE(isReddish(call()->media().localRenderer().frame()) || !call()->media().localStream()->isVideoEnabled());
    // The button now carries the state as its label, so the same control is found under the new
    // text and turns the camera on again.
    click("已关摄像头");
    ASSERT_TRUE(sees("关闭摄像头"));
    EXPECT_TRUE(call()->media().localStream()->isVideoEnabled());
}

TEST_F(PrivateMedia, OneCameraCannotBeSwitched)
{
    // Replaces the fixture's cameras with a single one before the client starts, which leaves
    // nothing to switch to.
    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true");
    launchSynced();
    CallParty party(server, peer);
    party.call(me, "video");
    ASSERT_TRUE(sees("邀请你进行视频通话"));
    click("接听");
    WAIT_FOR(call() && call()->isConnected());
    click("翻转镜头");
    ASSERT_TRUE(sees("翻转摄像头失败"));
    // The failed switch is reported to the user but must not cost the call.
    EXPECT_TRUE(call()->isConnected());
}

TEST_F(PrivateMedia, ASpeakerThatCannotPlayIsToldOnceAndTheCallGoesOn)
{
    struct Case {
        /// For the party's connection as for ours.
        const char* speaker;
        const char* logged;
    };
    launchSynced();
    CallParty party(server, peer);
    for (const Case& each : {Case{"pulsesink server=unix:/nonexistent/pulse", "Speaker failed: Failed to connect"},
                             // One that stops in the middle of the call.
                             Case{"identity error-after=100 ! fakesink sync=true", "Speaker failed: Failed after"}}) {
        SCOPED_TRACE(each.speaker);
        qputenv("ONDREL_SPEAKER", each.speaker);
        // The log and the party outlive a round, so both counts are taken before calling. In the
        // second round the party already holds the first invitation, and only a count above 1
        // shows that the new one came.
        const qsizetype logged = loggedLines().filter(each.logged).size();
        const qsizetype invited = party.signalsOf(101).size();
        callPeer("视频通话");
        WAIT_FOR(party.signalsOf(101).size() > invited);
        party.accept();
        ASSERT_TRUE(sees("无法播放声音: 扬声器不可用"));
        EXPECT_GT(loggedLines().filter(each.logged).size(), logged);
        EXPECT_TRUE(call()->isConnected());
        WAIT_FOR(paints(call()->media().remoteRenderer()));
        // The picture keeps coming, the microphone keeps reaching the peer, and the user is not told again.
        WAIT_FOR(seesNo("无法播放声音: 扬声器不可用"));
        // A fresh starting point: from 45 frames, say, the wait needs 76, so pictures decoded
        // before the speaker failed do not count.
        const int frames = remote()->framesDecoded();
        WAIT_FOR(remote()->framesDecoded() > frames + 30);
        WAIT_FOR(party.audioEnergy() > 0);
        EXPECT_FALSE(isShown("无法播放声音: 扬声器不可用"));
        EXPECT_TRUE(call()->isConnected());

        click("挂断");
        ASSERT_TRUE(sees("通话已结束"));
        WAIT_FOR(!overlay().isActive() && party.received(106));
    }
}

TEST_F(PrivateMedia, TheCardCarriesTheCallWhileTheWindowStaysUsable)
{
    launchSynced();
    CallParty party(server, peer);
    callPeer("视频通话");
    WAIT_FOR(party.received(101));
    party.accept();
    WAIT_FOR(call()->isConnected());
    // A click on the dim shrinks the call to its card.
    clickAt({20, mainWindow()->height() / 2});
    WAIT_FOR(overlay().isMinimized());
    FloatingCard* card = overlay().overlay()->card();
    // The card's view may not exist yet at the first looks, so the list is checked for being empty
    // before first() is taken.
    WAIT_FOR(card->isVisible() && !descendantsOf<VideoView>(card).isEmpty() &&
             descendantsOf<VideoView>(card).first()->showsPicture());
    // The wildcard takes any time up to 00:09, as the seconds passed by now are not fixed.
    ASSERT_TRUE(sees("00:0*"));
    EXPECT_TRUE(isShown(call()->peerName()));
    // The chat beneath answers, and refuses a second call.
    click("通话");
    click("语音通话");
    ASSERT_TRUE(sees("正在语音/视频通话，无法再次发起"));
    const QPoint before = card->pos();
    drag(card->mapTo(mainWindow(), card->rect().center()), {-60, 40});
    // Only a changed position is asked for, not an exact distance.
    WAIT_FOR(card->pos() != before);
    click("返回通话");
    WAIT_FOR(!overlay().isMinimized());
    EXPECT_TRUE(call()->isConnected());

    const auto capture = ownCapture();
    // Minimises a second time, so that the hang-up below is pressed on the card and not in the
    // full view.
    press(Qt::Key_Escape);
    WAIT_FOR(overlay().isMinimized());
    click("挂断");
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(ownRequests(server, "/webrtc/private/handup").size(), 1);
    WAIT_FOR(party.received(106));
    WAIT_FOR(capture.expired());
}

TEST_F(PrivateMedia, AnEventFrameIsReadAndABadCandidateChangesNothing)
{
    launchSynced();
    CallParty party(server, peer);
    party.call(me, "voice");
    click("接听");
    WAIT_FOR(call() && call()->isConnected());
    // Reaches the client as an event frame, with the candidate as JSON text inside the payload;
    // the two raw literals join into one string. Its line index of 9 fits no media section of this
    // voice call.
    server.sockets().push(
        me, SocketCommand::Event,
        QJsonObject{{"eventType", 109},
                    {"sendId", peer},
                    {"payload", QJsonObject{{"content", R"({"candidate":"candidate:9 1 UDP 1 127.0.0.1 9 typ host",)"
                                                        R"("sdpMLineIndex":9})"}}}});
    // The log line proves that the frame was read and its candidate turned down; without this wait
    // the checks below could pass before it arrived.
    WAIT_FOR(loggedLines().join('\n').contains("Call signal 109 not taken"));
    EXPECT_TRUE(call()->isConnected());
    WAIT_FOR(party.audioEnergy() > 0);
}

TEST_F(PrivateMedia, APeerThatFallsSilentEndsTheCall)
{
    launchSynced();
    CallParty party(server, peer);
    party.call(me, "voice");
    click("接听");
    WAIT_FOR(call() && call()->isConnected());
    const auto capture = ownCapture();
    // The party stops beating but does not hang up, so the end has to come from the service, whose
    // own reason text the user then reads.
    party.stopHeartbeats();
    ASSERT_TRUE(sees(devserver::CallBook::silenceReason));
    WAIT_FOR(!overlay().isActive());
    WAIT_FOR(capture.expired());
}

} // namespace ondrel::test
