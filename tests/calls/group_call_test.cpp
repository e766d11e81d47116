/*
 * Plays group calls against a test server: a test opens the call page, pushes signals as the
 * service would, clicks buttons, and checks both the cards on screen and the /webrtc/group
 * requests that arrived. A call starts from a pushed invitation, from a route that accepts at
 * once, or from the host's route, and these differ in what leaving or failing sends. Each test
 * runs launchSynced first. Checks that something was not sent come after a wait for a visible
 * result, so that the app has had time to send it.
 */
#include "calls/group_call_test.h"

#include "core/common/owned.h"
#include "core/media/webrtc.h"
#include "services/calls/call_signal.h"
#include "services/calls/ice_servers.h"

namespace ondrel::test {

TEST_F(GroupCallTest, AnInvitationWaitsWithoutDevicesAndItsHangUpRejects)
{
    launchSynced();
    calls.groupInvite(choir, peer, me, Json::parse(userInfos({peer, me})).array());
    ASSERT_TRUE(sees("多人会议 - " + QString::number(choir)));
    // The inviter is in userInfos too, yet gets no card while the call is unanswered.
    ASSERT_EQ(cardNames(), QStringList{"我"});
    EXPECT_TRUE(view()->cards().first()->showsAvatar());

    // Someone joins while the user only waits: the list learns it, and nothing connects or opens.
    signal(207, me + 2, R"({"nickName":"小周","isCamera":true})");
    // The invitation lists two people and the 207 adds a third. Waiting for the count shows that
    // the signal was handled, so the negative checks below do not pass merely by being early.
    WAIT_FOR(view()->call().participants().count() == 3);
    EXPECT_FALSE(view()->call().mesh().isOpening());
    EXPECT_TRUE(view()->call().mesh().renderers().isEmpty());
    EXPECT_EQ(cardNames(), QStringList{"我"});

    // Its switches are told to the group, and still open nothing.
    click("麦克风");
    // Both switches start on and each request carries both states: the first click gives
    // microphone false and camera true, the second gives false and false.
    WAIT_FOR(sentByMe("/webrtc/group/device") == 1);
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isMicroPhone"], Json(false));
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isCamera"], Json(true));
    click("摄像头");
    WAIT_FOR(sentByMe("/webrtc/group/device") == 2);
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isMicroPhone"], Json(false));
    EXPECT_EQ(server.lastRequest("/webrtc/group/device").body["isCamera"], Json(false));
    EXPECT_FALSE(view()->call().mesh().isOpening());

    click("挂断");
    ASSERT_TRUE(sees("通话结束"));
    WAIT_FOR(!overlay().isActive());
    // Hanging up an unanswered invitation is a reject.
    EXPECT_EQ(server.requestCount("/webrtc/group/reject"), 1);
    EXPECT_EQ(server.lastRequest("/webrtc/group/reject").query["groupId"].text(), QString::number(choir));
    for (const char* never :
         {"/webrtc/group/join", "/webrtc/group/offer", "/webrtc/group/answer", "/webrtc/group/candidate"})
        EXPECT_EQ(server.requestCount(never), 0) << never;
}

TEST_F(GroupCallTest, MissingDevicesOrElementsEndTheCallBeforeTheServiceHearsOfIt)
{
    struct Case {
        const char* setting;
        const char* value;
        bool isHost;
        const char* text;
    };
    launchSynced();
    // Rows mix guests and hosts, because both must fail the same way. With both devices denied the
    // microphone is the one reported; the camera's text needs a row that denies the camera alone.
    for (const Case& each : {
             Case{"ONDREL_DENY", "camera,microphone", false, "麦克风或摄像头权限获取失败: 没有使用麦克风的权限"},
             Case{"ONDREL_CAMERAS", "", false, "麦克风或摄像头权限获取失败: 没有可用的摄像头"},
             Case{"ONDREL_DENY", "camera", true, "麦克风或摄像头权限获取失败: 没有使用摄像头的权限"},
             Case{"ONDREL_MISSING_ELEMENTS", "nicesrc", false, "创建 WebRTC 连接失败: 缺少媒体组件 nicesrc"},
             Case{"ONDREL_MISSING_ELEMENTS", "vp8dec", true, "创建 WebRTC 连接失败: 缺少媒体组件 vp8dec"},
         }) {
        SCOPED_TRACE(each.text);
        const QByteArray before = qgetenv(each.setting);
        // Set before the push, since either route goes on to open the devices without a click.
        qputenv(each.setting, each.value);
        Path route = Path("/chat_group_video").with("groupId", choirId);
        // A host needs only its flag. A guest brings the inviter and the member list, and
        // autoAccept stands in for the click that answers.
        if (each.isHost)
            route = route.with("isHost", "true");
        else
            route = route.with("inviterId", QString::number(peer))
                        .with("userInfos", userInfos({peer, me}))
                        .with("autoAccept", "true");
        routerProvider().push(route);
        ASSERT_TRUE(sees(each.text));
        WAIT_FOR(!overlay().isActive());
        // The next row pushes the same path, so both the overlay and the route must be gone first.
        WAIT_FOR(location() != "/chat_group_video");
        for (const char* never :
             {"/webrtc/group/join", "/webrtc/group/heartbeat", "/webrtc/group/device", "/webrtc/group/offer",
              "/webrtc/group/quit", "/webrtc/group/cancel", "/webrtc/group/reject"})
            EXPECT_EQ(sentByMe(never), 0) << never;
        qputenv(each.setting, before);
    }
}

TEST_F(GroupCallTest, ARefusedJoinEndsTheCallWithoutAWord)
{
    launchSynced();
    // The join is held, then refused.
    server.faults().fail("/webrtc/group/join");
    server.faults().stall("/webrtc/group/join", 1);
    routerProvider().push(Path("/chat_group_video")
                              .with("groupId", choirId)
                              .with("inviterId", QString::number(peer))
                              .with("userInfos", userInfos({peer, me}))
                              .with("autoAccept", "true"));
    ASSERT_TRUE(sees("多人会议 - " + choirId));
    // One stalled request means the join was sent and is still unanswered, which is the state the
    // next checks look at. The local stream already exists by then: devices open before the join.
    WAIT_FOR(server.faults().stalledCount("/webrtc/group/join") == 1);
    // Until the service answers, the user is not in the call: no clock, no heartbeat.
    EXPECT_TRUE(view()->call().mesh().localStream());
    EXPECT_FALSE(view()->call().isConnected());
    server.faults().release();
    ASSERT_TRUE(sees("加入通话失败"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(sentByMe("/webrtc/group/join"), 1);
    // The user never got into the call, so there is nothing to quit.
    for (const char* never : {"/webrtc/group/heartbeat", "/webrtc/group/quit", "/webrtc/group/reject"})
        EXPECT_EQ(sentByMe(never), 0) << never;
}

TEST_F(GroupCallTest, AnAnswerOnAnotherDeviceEndsTheWaitingCall)
{
    launchSynced();
    calls.groupInvite(choir, peer, me, Json::parse(userInfos({peer, me})).array());
    ASSERT_TRUE(sees("多人会议 - " + choirId));
    // Built by hand because signal() sends cmd 4. The sender is the user's own id, which marks the
    // answer as coming from the same account elsewhere.
    server.sockets().pushFrame(me, Json(QJsonObject{{"cmd", 6},
                                                    {"data", QJsonObject{{"type", 111},
                                                                         {"groupId", choirId},
                                                                         {"sendId", QString::number(me)},
                                                                         {"sendTime", nowMs()}}}}));
    ASSERT_TRUE(sees("通话已在其他设备接听"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(sentByMe("/webrtc/group/reject"), 0);
}

TEST_F(GroupCallTest, AHostReadsOnlyItsGroupsWellFormedSignals)
{
    launchSynced();
    openAsHost();
    ASSERT_TRUE(sees("多人会议 - " + QString::number(choir)));

    // "group_" or not, it is this group; another group's and unreadable ones change nothing.
    signal(207, me + 2, "{}", "group_" + QString::number(choir));
    // Neither this signal nor the next may add a card for me + 3: the first names group 20013, the
    // second has the right group but broken JSON.
    signal(207, me + 3, R"({"nickName":"别的群"})", QString::number(choir + 1));
    signal(207, me + 3, "{nickName:", QString::number(choir));
    // A megabyte of name is drawn as the start of one line of plain text.
    signal(207, me + 4, Json(QJsonObject{{"nickName", "<b>" + QString(1 << 20, QChar(u'M'))}}).encode());
    // Three cards are the user, me + 2 and me + 4. The failure text is cut to 200 characters
    // because a name here may be a megabyte long.
    WAIT_FOR(cardNames().size() == 3) << cardNames().join(",").left(200).toStdString();
    EXPECT_EQ(cardNames().mid(0, 2), (QStringList{"我", "群成员"}));
    // Three characters of "<b>" and 61 letters make 64, the length at which the name is cut.
    EXPECT_EQ(cardNames()[2], "<b>" + QString(61, QChar(u'M')));
    // Without a camera flag the member is shown by its generated picture.
    EXPECT_TRUE(view()->cards()[1]->showsAvatar());

    // A 201 names the host by its id as text only.
    signal(201, peer, Json(QJsonArray{qint64(me)}).encode());
    // The 201 before it holds the host's id as a number and is ignored, so peer gets no card. This
    // one holds it as text and brings in me + 3 as the fourth card.
    signal(201, me + 3, Json(QJsonArray{QString::number(me)}).encode());
    WAIT_FOR(cardNames().size() == 4);
    EXPECT_FALSE(cardNames().contains("成员" + QString::number(peer)));
    EXPECT_EQ(cardNames()[3], "成员");

    // Every connection offers, one request for each member.
    WAIT_FOR(server.requestCount("/webrtc/group/offer") == 3);
    QStringList offered;
    for (const devserver::Request& request : server.requests("/webrtc/group/offer"))
        offered.append(request.body["userId"].text());
    // Offers may arrive in any order, so the ids are sorted before comparing.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QString::number(me + 2), QString::number(me + 3), QString::number(me + 4)}));

    // The service is gone after three lost heartbeats in a row.
    server.faults().fail("/webrtc/group/heartbeat");
    // Earlier heartbeats are subtracted: with 5 sent before the fault, the call must end at 8.
    const int before = sentByMe("/webrtc/group/heartbeat");
    ASSERT_TRUE(sees("通话已结束"));
    WAIT_FOR(!overlay().isActive());
    EXPECT_EQ(sentByMe("/webrtc/group/heartbeat") - before, 3);
}

TEST_F(GroupCallTest, CandidatesThatComeBeforeTheAnswerWaitForIt)
{
    launchSynced();
    openAsHost();
    // view() is null until the page is up, so it is tested first on each poll.
    WAIT_FOR(view() && view()->call().isConnected());
    // A member whose candidates all overtake its answer; it learns the user's own only from the user's checks.
    const QObject owner;
    const std::shared_ptr<LocalMediaStream> camera = await(LocalMediaStream::getUserMedia(
        Json(QJsonObject{{"audio", true}, {"video", QJsonObject{{"facingMode", "user"}}}})));
    const Owned<RtcPeerConnection> member = await(RtcPeerConnection::create(IceServers::configuration({})));
    int sent = 0;
    member->iceCandidate.listen(&owner, [&](const Json& candidate) {
        signal(210, me + 2, candidateText(candidate));
        ++sent;
    });
    // Added before the answer is created, so that the answer describes the tracks the member
    // sends.
    member->addStream(camera);

    signal(207, me + 2, R"({"nickName":"小周","isCamera":true})");
    WAIT_FOR(sentByMe("/webrtc/group/offer") == 1);
    await(member->setRemoteDescription(sdpOf(server.lastRequest("/webrtc/group/offer").body["offer"]).value()));
    const Json answer = await(member->createAnswer());
    // Setting the local description starts candidate gathering, and the listener above pushes each
    // candidate as a 210.
    await(member->setLocalDescription(answer));
    // Without this wait the answer could go out first, and the early candidates would not be
    // tested.
    WAIT_FOR(sent > 0);
    signal(209, me + 2, sdpText(answer));

    const auto frames = [] {
        const VideoRenderer* renderer = view()->call().mesh().rendererOf(QString::number(me + 2));
        return renderer && renderer->source() ? renderer->source()->framesDecoded() : 0;
    };
    // Decoded frames need a working connection, so they show that the early candidates were kept
    // and used.
    WAIT_FOR(frames() > 0);
    await(member->close());
    await(camera->stop());
}

TEST_F(GroupCallTest, AHostThatLeavesBeforeItsDevicesOpenCancels)
{
    launchSynced();
    server.faults().stall("/webrtc/config/iceServers");
    openAsHost();
    ASSERT_TRUE(sees("多人会议 - " + choirId));
    // The held ICE server request keeps the host at the stage before its devices open.
    WAIT_FOR(server.faults().stalledCount() > 0);
    EXPECT_FALSE(view()->call().mesh().localStream());
    click("挂断");
    ASSERT_TRUE(sees("通话结束"));
    WAIT_FOR(!overlay().isActive());
    // The room opens after the end: nothing more happens.
    server.faults().release();
    // Lets the late reply reach the app before the counts are read.
    processEvents();
    EXPECT_EQ(sentByMe("/webrtc/group/cancel"), 1);
    for (const char* never : {"/webrtc/group/quit", "/webrtc/group/reject", "/webrtc/group/offer"})
        EXPECT_EQ(sentByMe(never), 0) << never;
}

} // namespace ondrel::test
