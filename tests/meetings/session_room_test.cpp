#include "devserver/media_server.h"
#include "features/meeting/session/livekit_service.h"
#include "support/devserver.h"
#include "support/meeting_room.h"
#include "support/test.h"

#include <QScopeGuard>

namespace ondrel::test {
namespace {

using devserver::MediaServer;
using livekit::Client;
using livekit::TrackSource;

constexpr char room[] = "246813579";

class SessionTest : public testing::Test {
protected:
    std::unique_ptr<Attendee> join(const QString& identity, bool isHost, const QString& name = {})
    {
        return meeting.join(identity, isHost, name);
    }

    static Task<bool> answer(bool value) { co_return value; }

    /// The track id of the first camera that `viewer` has subscribed to, once there is one; empty if none comes.
    static QString subscribedCamera(Attendee& viewer)
    {
        QString sid;
        (void)eventually([&] {
            for (const livekit::Participant& remote : viewer.service.room()->remoteParticipants())
                if (const livekit::Publication* camera = remote.publication(TrackSource::Camera);
                    camera && camera->subscribed)
                    sid = camera->sid;
            return !sid.isEmpty();
        });
        return sid;
    }

    devserver::Server& server = startDevserver(Seed::Nothing);
    MeetingRoom meeting{server, room};
    MediaServer& media = meeting.media;
};

TEST_F(SessionTest, TheHostSpeaksFromTheStartAndAMemberOnlyOnceApproved)
{
    const auto host = join("host", true);
    const auto member = join("member", false);
    EXPECT_TRUE(host->service.media().isMicEnabled());
    EXPECT_FALSE(member->service.media().isMicEnabled());
    EXPECT_EQ(host->service.localRole(), "host");
    EXPECT_TRUE(host->service.isLocalHostOrAdmin());
    EXPECT_FALSE(member->service.isLocalHostOrAdmin());
    // The host's microphone really arrives; the member has no microphone track at all.
    WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);
    EXPECT_TRUE(host->publishes("microphone"));
    EXPECT_FALSE(member->publishes("microphone"));

    await(member->service.sendMicRequest());
    await(member->service.sendMicRequest());
    EXPECT_TRUE(member->service.isMicRequestPending());
    WAIT_FOR(host->service.micRequests() == QStringList{"member"});
    EXPECT_EQ(host->service.getPendingRequestName("member"), "名字 member");

    await(host->service.approveMicRequest("member", true));
    EXPECT_TRUE(host->service.micRequests().isEmpty());
    EXPECT_EQ(host->service.connectedMicUsers().value(0).identity, "member");
    WAIT_FOR(member->service.media().isMicEnabled() && !member->service.isMicRequestPending());
    WAIT_FOR(host->service.media().audioLevelOf("member") > 0.01);

    EXPECT_TRUE(await(host->service.disconnectMic("member")));
    WAIT_FOR(!member->service.media().isMicEnabled());
    WAIT_FOR(!member->publishes("microphone"));
    // A second approval with nothing pending leaves the microphone off. The chat after it comes on the same ordered
    // channel, so once it is in, the approval was handled, and the muted microphone would have come on at once.
    await(host->service.approveMicRequest("member", true));
    WAIT_FOR(loggedLines().filter("[LiveKitService] 轨道事件更新").size() > 0);
    await(host->service.sendChatMessage("after the approval"));
    WAIT_FOR(member->service.chatMessages().size() == 1);
    EXPECT_FALSE(member->service.media().isMicEnabled());
}

TEST_F(SessionTest, TheCameraReachesTheOthers)
{
    const auto host = join("host", true);
    const auto member = join("member", false);
    // The pause that the member asks for as the camera comes in reaches the server after the watch that follows it,
    // as two changes close together may: the member's client must still have the last word.
    media.delayTrackSetting(room, "member", 300ms);
    await(host->service.media().toggleCamera());
    EXPECT_TRUE(host->service.media().isCameraEnabled());
    const QString sid = subscribedCamera(*member);
    ASSERT_FALSE(sid.isEmpty());
    QObject viewer;
    livekit::VideoFrames* frames = member->service.room()->watchVideo(&viewer, sid, {320, 180});
    ASSERT_TRUE(frames);
    int received = 0;
    frames->frames.listen(&viewer, [&](const QImage& frame) { received += frame.isNull() ? 0 : 1; });
    WAIT_FOR(received > 5) << received;

    await(host->service.media().toggleCamera());
    EXPECT_FALSE(host->service.media().isCameraEnabled());
    WAIT_FOR(!host->publishes("camera"));
}

// As a browser's adaptive stream: the server is asked to send a remote picture only while it is shown, and at the
// size that it is drawn at.
TEST_F(SessionTest, APictureIsReceivedOnlyWhileShownAndAtItsSize)
{
    const auto host = join("host", true);
    const auto member = join("member", false);
    await(host->service.media().toggleCamera());
    const QString sid = subscribedCamera(*member);
    ASSERT_FALSE(sid.isEmpty());
    const auto asked = [&] {
        for (const Json& participant : media.participants(room))
            if (participant["identity"].text() == "member") {
                const Json setting = participant["trackSettings"][sid];
                return setting.isObject() ? QString("%1 %2x%3")
                                                .arg(setting["disabled"].isTrue() ? "off" : "on")
                                                .arg(setting["width"].integer())
                                                .arg(setting["height"].integer())
                                          : QString("nothing");
            }
        return QString("gone");
    };
    WAIT_FOR(asked().startsWith("off")) << asked().toStdString();

    auto viewer = std::make_unique<QObject>();
    livekit::VideoFrames* frames = member->service.room()->watchVideo(viewer.get(), sid, {320, 180});
    ASSERT_TRUE(frames);
    WAIT_FOR(asked() == "on 320x180") << asked().toStdString();
    int received = 0;
    frames->frames.listen(viewer.get(), [&](const QImage& frame) { received += frame.isNull() ? 0 : 1; });
    WAIT_FOR(received > 5);
    frames->setSize({640, 360});
    WAIT_FOR(asked() == "on 640x360") << asked().toStdString();

    // The window in the background: not even a watched camera comes, and it comes back in front.
    member->service.room()->setPublicationEnabled(sid, false);
    WAIT_FOR(asked().startsWith("off")) << asked().toStdString();
    const auto quietFor = [](std::chrono::milliseconds span) { (void)test::eventually([] { return false; }, span); };
    quietFor(1s);
    const int whenPaused = received;
    quietFor(1500ms);
    EXPECT_LE(received - whenPaused, 1) << "pictures still came while the track was disabled";
    member->service.room()->setPublicationEnabled(sid, true);
    WAIT_FOR(asked().startsWith("on")) << asked().toStdString();
    WAIT_FOR(received > whenPaused + 5);
    viewer.reset();
    WAIT_FOR(asked().startsWith("off")) << asked().toStdString();
}

TEST_F(SessionTest, AScreenShareCarriesThePicturesAndTheDesktopsSound)
{
    qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=sine volume=0.5");
    const auto host = join("host", true);
    const auto member = join("member", false);
    int asked = 0;
    std::optional<DesktopSource> chosen;
    host->service.media().setSourcePicker([&](QWidget*) {
        ++asked;
        return
            [](std::optional<DesktopSource> source) -> Task<std::optional<DesktopSource>> { co_return source; }(chosen);
    });

    // A cancelled picker changes nothing.
    await(host->service.media().enableScreenShare(nullptr));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(host->service.media().isScreenSharing());
    EXPECT_FALSE(host->service.media().isScreenShareStarting());

    chosen =
        DesktopSource{"screen:0", "整个屏幕", false, "videotestsrc is-live=true ! video/x-raw,width=640,height=360"};
    await(host->service.media().toggleScreenShare(nullptr));
    WAIT_FOR(host->service.media().isScreenSharing());
    WAIT_FOR(host->publishes("screen_share") && host->publishes("screen_share_audio"));
    QString sid;
    WAIT_FOR(([&] {
        const auto remote = member->service.room()->remoteParticipants().value(0);
        const livekit::Publication* share = remote.publication(TrackSource::ScreenShare);
        sid = share && share->subscribed ? share->sid : QString();
        return !sid.isEmpty();
    }()));
    QObject viewer;
    livekit::VideoFrames* frames = member->service.room()->watchVideo(&viewer, sid, {320, 180});
    ASSERT_TRUE(frames);
    QImage received;
    frames->frames.listen(&viewer, [&](const QImage& frame) { received = frame; });
    WAIT_FOR(!received.isNull());
    EXPECT_EQ(received.size(), QSize(320, 180));

    // A second start while it runs is ignored.
    await(host->service.media().enableScreenShare(nullptr));
    EXPECT_EQ(asked, 2);
    await(host->service.media().toggleScreenShare(nullptr));
    EXPECT_FALSE(host->service.media().isScreenSharing());
    WAIT_FOR(!host->publishes("screen_share") && !host->publishes("screen_share_audio"));
}

TEST_F(SessionTest, ChatComesFromManagersOnlyAndRolesTravel)
{
    const auto host = join("host", true);
    const auto member = join("member", false);
    await(host->service.sendChatMessage("大家好"));
    EXPECT_EQ(host->service.chatMessages().value(0).isLocal, true);
    WAIT_FOR(member->service.chatMessages().size() == 1);
    EXPECT_EQ(member->service.chatMessages()[0].name, "名字 host");
    EXPECT_EQ(member->service.chatMessages()[0].message, "大家好");

    // A member's forged chat and clear are dropped by the others. Its packets keep their order: once its speak
    // request has reached the host, so have the two before it, and the promotion below cannot count them.
    await(member->service.sendChatMessage("伪造"));
    await(member->service.clearChat());
    await(member->service.sendMicRequest());
    WAIT_FOR(host->service.micRequests() == QStringList{"member"});
    EXPECT_EQ(host->service.chatMessages().size(), 1);
    await(host->service.sendChatMessage("第二条"));
    WAIT_FOR(member->service.chatMessages().value(0).message == "第二条");
    ASSERT_EQ(host->service.chatMessages().size(), 2);
    EXPECT_EQ(host->service.chatMessages()[1].message, "第二条");

    // Made an admin, the member's chat counts; a newcomer learns the roles.
    EXPECT_TRUE(await(
        host->service.setParticipantRole(true, "member", room, [](bool, QString, QString) { return answer(true); })));
    WAIT_FOR(member->service.localRole() == "admin");
    EXPECT_TRUE(member->service.isLocalHostOrAdmin());
    await(member->service.sendChatMessage("管理员发言"));
    WAIT_FOR(host->service.chatMessages().size() == 3);
    const auto late = join("late", false);
    WAIT_FOR(late->service.getParticipantRole("member") == "admin");
    await(host->service.sendChatMessage("给新人"));
    WAIT_FOR(late->service.chatMessages().size() == 1);
    await(member->service.clearChat());
    WAIT_FOR(host->service.chatMessages().isEmpty() && late->service.chatMessages().isEmpty());
}

TEST_F(SessionTest, ARenameGivesNoPower)
{
    const auto host = join("host", true);
    const auto member = join("member", false, R"({"nickname":"小明"})");
    media.updateParticipant(room, "member", R"({"nickname":"大明","role":"host"})", std::nullopt);
    WAIT_FOR(([&] {
        for (const livekit::Participant& remote : host->service.room()->remoteParticipants())
            if (remote.identity == "member")
                return host->service.participantInfo(remote).name == "大明";
        return false;
    }()));
    for (const livekit::Participant& remote : host->service.room()->remoteParticipants())
        if (remote.identity == "member")
            EXPECT_EQ(host->service.roleOf(remote), "member");
    // The member's own line shows on its side at once; the host's may arrive before the host's send has ended.
    await(member->service.sendChatMessage("冒充主持人"));
    await(host->service.sendChatMessage("主持人"));
    WAIT_FOR(member->service.chatMessages().size() == 2);
    EXPECT_EQ(member->service.chatMessages()[1].message, "主持人");
    EXPECT_EQ(host->service.chatMessages().size(), 1);
}

TEST_F(SessionTest, RemovalsEndTheSessionWithTheirReasons)
{
    const auto host = join("host", true);
    const auto kicked = join("kicked", false);
    const auto removed = join("removed", false);
    const auto twice = join("twice", false);

    EXPECT_TRUE(await(host->service.kickParticipant("kicked", room, [](QString, QString) { return answer(false); })));
    WAIT_FOR(!kicked->service.isConnected());
    EXPECT_EQ(kicked->service.disconnectReason(), "您已被移出会议");

    media.removeParticipant(room, "removed");
    WAIT_FOR(removed->service.disconnectReason() == "您已被移出会议");
    EXPECT_FALSE(removed->service.isConnected());
    EXPECT_EQ(removed->service.room(), nullptr);

    const auto again = join("twice", false);
    WAIT_FOR(twice->service.disconnectReason() == "您的账号已在其他设备加入会议");

    media.endRoom(room);
    WAIT_FOR(host->service.disconnectReason() == "会议已结束" && again->service.disconnectReason() == "会议已结束");
    EXPECT_FALSE(host->service.media().isMicEnabled());
}

TEST_F(SessionTest, NothingThatFailedIsReportedAsDone)
{
    // Without a room no signal goes out; with the server's call failing too, nothing took effect.
    Attendee alone;
    EXPECT_FALSE(await(alone.service.kickParticipant("u1", room, [](QString, QString) { return answer(false); })));
    EXPECT_FALSE(await(
        alone.service.setParticipantRole(true, "u1", room, [](bool, QString, QString) { return answer(false); })));
    EXPECT_EQ(alone.service.getParticipantRole("u1"), std::nullopt);
    EXPECT_TRUE(
        await(alone.service.setParticipantRole(true, "u1", room, [](bool, QString, QString) { return answer(true); })));
    EXPECT_EQ(alone.service.getParticipantRole("u1"), "admin");
    EXPECT_FALSE(await(
        alone.service.setParticipantRole(false, "u1", room, [](bool, QString, QString) { return answer(false); })));
    EXPECT_EQ(alone.service.getParticipantRole("u1"), "admin");
    EXPECT_FALSE(await(alone.service.disconnectMic("u1")));
}

TEST_F(SessionTest, AMutedSpeakerStaysSilentForAudioThatArrivesLater)
{
    const auto member = join("member", false);
    member->service.media().toggleSpeakerMute();
    EXPECT_TRUE(member->service.media().isSpeakerMuted());
    const auto host = join("host", true);
    WAIT_FOR(([&] {
        const auto participant = member->service.room()->remoteParticipants().value(0);
        const livekit::Publication* microphone = participant.publication(TrackSource::Microphone);
        return microphone && microphone->subscribed;
    }()));
    // The host's camera comes after its microphone, and the room tells its events in order: once the camera is in,
    // the microphone's arrival was handled, and it plays nothing.
    await(host->service.media().toggleCamera());
    ASSERT_FALSE(subscribedCamera(*member).isEmpty());
    EXPECT_EQ(member->service.media().audioLevelOf("host"), 0);
    EXPECT_FALSE(std::ranges::any_of(member->service.media().children(), [](const QObject* child) {
        return dynamic_cast<const livekit::RemoteAudio*>(child) != nullptr;
    }));
    member->service.media().toggleSpeakerMute();
    WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);

    // A reused service starts the next meeting with the speaker on and nothing of the last.
    await(member->service.disconnect());
    member->service.media().toggleSpeakerMute();
    const QString token = media.token({.identity = "member", .name = "m", .room = room});
    await(member->service.connect(false, token, media.url()));
    EXPECT_FALSE(member->service.media().isSpeakerMuted());
    EXPECT_TRUE(member->service.chatMessages().isEmpty());
}

/// What one attendee sees of another: the pictures of its camera, and whether its room ever told it left or joined.
struct OtherSide {
    OtherSide(Attendee& attendee, const QString& other) : room(*attendee.service.room()), other(other)
    {
        room.events.listen(&owner, [this](const livekit::RoomEvent& event) {
            using Kind = livekit::RoomEvent::Kind;
            if (event.identity == this->other &&
                (event.kind == Kind::ParticipantConnected || event.kind == Kind::ParticipantDisconnected))
                comings.append(event.kind == Kind::ParticipantConnected ? "joined" : "left");
        });
    }

    /// Starts counting once the camera has arrived.
    bool watchCamera()
    {
        for (const livekit::Participant& remote : room.remoteParticipants())
            if (const livekit::Publication* camera = remote.publication(TrackSource::Camera);
                remote.identity == other && camera && camera->subscribed)
                if (livekit::VideoFrames* pictures = room.watchVideo(&owner, camera->sid, {160, 90})) {
                    pictures->frames.listen(&owner, [this](const QImage& frame) { frames += frame.isNull() ? 0 : 1; });
                    return true;
                }
        return false;
    }

    livekit::Room& room;
    const QString other;
    QObject owner;
    int frames = 0;
    QStringList comings;
};

TEST_F(SessionTest, ACutSignalShowsTheTipAndTheRoomResumes)
{
    media.setPingTimes(1, 3);
    const auto host = join("host", true);
    const auto member = join("member", false);
    await(host->service.media().toggleCamera());
    await(member->service.media().toggleCamera());
    OtherSide hostSees(*host, "member");
    OtherSide memberSees(*member, "host");
    WAIT_FOR(hostSees.watchCamera() && memberSees.watchCamera());
    WAIT_FOR(hostSees.frames > 5 && memberSees.frames > 5);
    const auto sidOf = [&](const QString& identity) {
        for (const Json& participant : media.participants(room))
            if (participant["identity"].text() == identity)
                return participant["sid"].text();
        return QString();
    };
    const QString sids[] = {sidOf("host"), sidOf("member")};

    for (const auto& [cut, identity] :
         {std::pair{MediaServer::Cut::Close, "member"}, {MediaServer::Cut::Stall, "host"}}) {
        SCOPED_TRACE(identity);
        Attendee& attendee = identity == QString("host") ? *host : *member;
        const qsizetype resumed = loggedLines().filter("[LiveKitService] 房间重连成功").size();
        media.cutSignal(room, identity, cut);
        WAIT_FOR(attendee.service.networkTip() == "您当前的网络不佳");
        WAIT_FOR(loggedLines().filter("[LiveKitService] 房间重连成功").size() > resumed);
        EXPECT_FALSE(attendee.service.isReconnecting());
        EXPECT_TRUE(attendee.service.isConnected());
        // Pictures go on both ways.
        const int frames[] = {hostSees.frames, memberSees.frames};
        WAIT_FOR(hostSees.frames > frames[0] + 10 && memberSees.frames > frames[1] + 10)
            << hostSees.frames - frames[0] << " " << memberSees.frames - frames[1];
    }
    // Both resumed as the participants they were: nobody saw the other leave or join again.
    EXPECT_EQ(sidOf("host"), sids[0]);
    EXPECT_EQ(sidOf("member"), sids[1]);
    EXPECT_EQ(hostSees.comings, QStringList{});
    EXPECT_EQ(memberSees.comings, QStringList{});
    await(host->service.sendChatMessage("恢复了"));
    WAIT_FOR(member->service.chatMessages().size() == 1);
}

TEST_F(SessionTest, ABadPacketIsDroppedWithTheLogLine)
{
    const auto member = join("member", false);
    const auto other = join("other", false);
    media.sendData(room, "not json");
    media.sendData(room, R"({"type":"mic_request_response","approved":"yes"})");
    media.sendData(room, R"({"type":"dance"})");
    // Whoever sends it: a member's packet of no known type is told too, though a member's could not count.
    await(other->service.room()->publishData(R"({"message":"no type"})"));
    // From the service itself, without a sender, a chat counts.
    media.sendData(room, R"({"type":"chat","message":"系统通知"})");
    WAIT_FOR(member->service.chatMessages().size() == 1);
    EXPECT_EQ(member->service.chatMessages()[0].name, "unknown");
    WAIT_FOR(loggedLines().filter("[LiveKitService] 解析数据消息失败: ").size() >= 7);
    const QStringList dropped = loggedLines().filter("[LiveKitService] 解析数据消息失败: ");
    EXPECT_EQ(dropped.size(), 7) << "the service's three at both, the member's at the other";
    EXPECT_EQ(dropped.filter(R"(unknown type "dance")").size(), 2);
}

TEST_F(SessionTest, ALeaveWhileJoiningLeavesNoOneBehindAndNoPowerForTheNextMeeting)
{
    media.createRoom(room);
    Attendee attendee;
    LiveKitService& service = attendee.service;
    const QString hostToken =
        media.token({.identity = "u1", .name = "主持人", .metadata = R"({"role":"host"})", .room = room});
    const QString memberToken =
        media.token({.identity = "u1", .name = "成员", .metadata = R"({"role":"member"})", .room = room});

    await(service.connect(true, hostToken, media.url()));
    EXPECT_TRUE(service.isLocalHostOrAdmin());
    await(service.disconnect());
    // The roles stay with a left meeting; the next connect starts from its own.
    EXPECT_TRUE(service.isHost());

    const HeldJoin held(service);
    const Task<> joining = service.connect(true, hostToken, media.url());
    EXPECT_TRUE(service.isConnecting());
    await(service.disconnect());
    EXPECT_FALSE(service.isConnecting());
    held.open();
    await(joining);
    EXPECT_EQ(held.joined(), 1);
    EXPECT_EQ(service.room(), nullptr);
    EXPECT_FALSE(service.isConnected() || service.media().isMicEnabled());
    WAIT_FOR(media.participants(room).isEmpty()) << "the room that came too late is left, microphone and all";

    // The next meeting starts from nothing.
    await(service.connect(false, memberToken, media.url()));
    ASSERT_NE(service.room(), nullptr);
    EXPECT_EQ(service.localParticipant()->name, "成员");
    EXPECT_FALSE(service.media().isMicEnabled() || service.isLocalHostOrAdmin());
    EXPECT_EQ(media.participants(room).size(), 1);
    EXPECT_FALSE(publishes(media, room, "u1", "microphone"));
}

TEST_F(SessionTest, OneWhoComesBackIsHeardOnceAndKeepsTheRoleHeJoinedWith)
{
    const auto host = join("host", true);
    // A client whose metadata names no role: the name he joined with tells it.
    const auto comeIn = [&](const QString& name) {
        auto attendee = std::make_unique<Attendee>();
        await(attendee->service.connect(false, media.token({.identity = "member", .name = name, .room = room}),
                                        media.url()));
        await(attendee->service.media().toggleMic());
        return attendee;
    };
    auto member = comeIn(R"({"nickname":"小明"})");
    WAIT_FOR(host->service.media().audioLevelOf("member") > 0.01);
    const QString renamed = R"({"nickname":"大明","role":"host"})";
    media.updateParticipant(room, "member", renamed, std::nullopt);
    WAIT_FOR(host->service.room()->remoteParticipants().value(0).name == renamed);

    member.reset();
    WAIT_FOR(host->service.room()->remoteParticipants().isEmpty());
    WAIT_FOR(host->service.media().audioLevelOf("member") == 0) << "nothing plays of one who has gone";
    // He comes back under the name that the rename gave him.
    member = comeIn(renamed);
    WAIT_FOR(host->service.media().audioLevelOf("member") > 0.01);
    const QList<livekit::Participant> remotes = host->service.room()->remoteParticipants();
    ASSERT_EQ(remotes.size(), 1);
    EXPECT_EQ(host->service.participantInfo(remotes[0]).name, "大明");
    EXPECT_EQ(host->service.roleOf(remotes[0]), "member");
    WAIT_FOR(host->service.connectedMicUsers().size() == 1);
}

TEST_F(SessionTest, ADeviceThatStopsByItselfIsSwitchedOff)
{
    // Each fails after a second or two of pictures or sound.
    const QByteArray camera = qgetenv("ONDREL_CAMERAS");
    const QByteArray microphone = qgetenv("ONDREL_MICROPHONE");
    const auto restore = qScopeGuard([&] {
        qputenv("ONDREL_CAMERAS", camera);
        qputenv("ONDREL_MICROPHONE", microphone);
    });
    qputenv("ONDREL_CAMERAS",
            "videotestsrc is-live=true ! identity error-after=20 ! video/x-raw,width=320,height=240,framerate=15/1");
    qputenv("ONDREL_MICROPHONE", "audiotestsrc is-live=true ! identity error-after=100");
    const auto host = join("host", true);
    ASSERT_TRUE(host->service.media().isMicEnabled());
    await(host->service.media().toggleCamera());
    WAIT_FOR(host->publishes("camera"));
    WAIT_FOR(!host->service.media().isCameraEnabled() && !host->service.media().isMicEnabled());
    WAIT_FOR(!host->publishes("camera") && !host->publishes("microphone"));
    // The microphone records again at the next switch-on.
    qputenv("ONDREL_MICROPHONE", microphone);
    await(host->service.media().toggleMic());
    EXPECT_TRUE(host->service.media().isMicEnabled());
    WAIT_FOR(host->publishes("microphone"));

    // A share whose window closes ends as if it was stopped.
    host->service.media().setSourcePicker([](QWidget*) -> Task<std::optional<DesktopSource>> {
        co_return DesktopSource{
            "window:1", "窗口", true,
            "videotestsrc is-live=true ! identity error-after=20 ! video/x-raw,width=320,height=180"};
    });
    await(host->service.media().enableScreenShare(nullptr));
    WAIT_FOR(host->service.media().isScreenSharing());
    WAIT_FOR(!host->service.media().isScreenSharing() && !host->publishes("screen_share"));
    EXPECT_FALSE(host->service.media().isScreenShareStarting());
}

TEST_F(SessionTest, ASpeakerThatCannotPlayIsToldOnceAndTheMeetingGoesOn)
{
    qputenv("ONDREL_SPEAKER", "pulsesink server=unix:/nonexistent/pulse");
    const auto host = join("host", true);
    const auto member = join("member", false);
    QObject listener;
    QStringList told;
    member->service.media().speakerFailed.listen(&listener, [&](const QString& text) { told.append(text); });
    const auto shown = [&] {
        const auto* toast = member->window.findChild<QWidget*>("toast", Qt::FindDirectChildrenOnly);
        return toast ? toast->accessibleName() : QString();
    };
    WAIT_FOR(shown() == "无法播放声音: 扬声器不可用");
    EXPECT_TRUE(loggedLines().join('\n').contains("Speaker failed: Failed to connect"));
    // The sound still arrives, and a speaker switched off and on again fails without a second word.
    WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);
    const auto failures = [] { return loggedLines().filter("Speaker failed").size(); };
    const qsizetype before = failures();
    member->service.media().toggleSpeakerMute();
    member->service.media().toggleSpeakerMute();
    WAIT_FOR(failures() > before);
    processEvents();
    EXPECT_EQ(told, QStringList{"无法播放声音: 扬声器不可用"});
    EXPECT_TRUE(member->service.isConnected());
    WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);
}

// All that a meeting has, both ways: microphones, a camera and its picture, a speak request and a role. The
// library's runtime starts with the first meeting and stays; nothing else does.
TEST_F(SessionTest, MeetingsInARowLeaveNoThreadAndNoHandleBehind)
{
    Client& client = Client::instance();
    const int refusedBefore = client.refusedDrops();
    const qsizetype sources = soundSources();
    qsizetype threadsAfterFirst = 0;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        {
            const auto host = join("host", true);
            const auto member = join("member", false);
            await(host->service.media().toggleCamera());
            await(member->service.sendMicRequest());
            WAIT_FOR(host->service.micRequests() == QStringList{"member"});
            await(host->service.approveMicRequest("member", true));
            WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01 &&
                     host->service.media().audioLevelOf("member") > 0.01);
            QObject viewer;
            livekit::VideoFrames* camera = nullptr;
            WAIT_FOR(([&] {
                for (const livekit::Participant& remote : member->service.room()->remoteParticipants())
                    if (const livekit::Publication* published = remote.publication(TrackSource::Camera))
                        camera = member->service.room()->watchVideo(&viewer, published->sid, {320, 180});
                return camera != nullptr;
            }()));
            bool pictured = false;
            camera->frames.listen(&viewer, [&](const QImage&) { pictured = true; });
            WAIT_FOR(pictured);
            EXPECT_EQ(soundSources(), sources + 2);
            await(host->service.media().toggleMic());
            await(host->service.setParticipantRole(true, "member", room,
                                                   [](bool, QString, QString) { return answer(true); }));
            // As the room page leaves: the room first, then the server hears of it.
            await(member->service.disconnect());
            await(host->service.disconnect());
            media.endRoom(room);
        }
        WAIT_FOR(client.openHandles() == 0) << client.openHandles();
        WAIT_FOR(soundSources() == sources) << threadNames().join(' ').toStdString();
        if (round == 1)
            threadsAfterFirst = threadNames().size();
        else
            WAIT_FOR(threadNames().size() <= threadsAfterFirst) << threadNames().join(' ').toStdString();
    }
    EXPECT_EQ(client.refusedDrops(), refusedBefore);
}

// The library answers nothing more for a room that the server closed: what it gave for it is let go all the same.
TEST_F(SessionTest, ARoomThatTheServerEndsIsLetGoOfWithoutADropTooMany)
{
    Client& client = Client::instance();
    const int refusedBefore = client.refusedDrops();
    {
        const auto host = join("host", true);
        const auto member = join("member", false);
        await(host->service.media().toggleCamera());
        WAIT_FOR(member->service.media().audioLevelOf("host") > 0.01);
        media.endRoom(room);
        WAIT_FOR(!host->service.isConnected() && !member->service.isConnected());
    }
    WAIT_FOR(client.openHandles() == 0) << client.openHandles();
    EXPECT_EQ(client.refusedDrops(), refusedBefore);
}
} // namespace
} // namespace ondrel::test
