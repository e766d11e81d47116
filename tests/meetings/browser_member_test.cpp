#include "meetings/room_journey.h"
#include "support/call_party.h"
#include "support/meeting_peer.h"

namespace ondrel::test {
namespace {

using devserver::MeetingBook;
using devserver::demo::me;
using devserver::demo::su;
using livekit::TrackSource;

// LiveKit's DisconnectReason, as its client reports it.
constexpr int clientInitiated = 1;
constexpr int roomDeleted = 5;
constexpr char chatHint[] = "输入消息... (Enter 发送，Shift+Enter 换行)";

/// `me` hosts in the real meeting window; su joins from LiveKit's own browser client, with the token that the meeting
/// service gives him, camera first and the microphone once his speak request is approved.
class BrowserMember : public RoomJourney {
protected:
    BrowserMember() { qputenv("ONDREL_CAMERAS", scrollingBarsCamera); }

    QString tokenOfSu()
    {
        CallParty party(server, su);
        return party.post(Path("/meeting/livekit/join").with("roomId", roomId))["data"]["token"].text();
    }

    QImage hostSeesOfSu(SubWindow* window) const { return seenOf(window, suIdentity); }

    static QStringList chatLines(SubWindow* window)
    {
        return valuesOf(serviceOf(window).chatMessages(), &MeetingChatMessage::message);
    }

    const QString hostIdentity = MeetingBook::identityOf(me);
    const QString suIdentity = MeetingBook::identityOf(su);
    const QString suName = server.accounts().at(su).nickName();
};

TEST_F(BrowserMember, MeetsTheHostFromJoinToTheEnd)
{
    ASSERT_TRUE(HeadlessChromium::isInstalled());
    SubWindow* window = createMeeting();
    ASSERT_TRUE(window);
    const DrivenWindow driving(window);

    MeetingPeer browser(server, "su", tokenOfSu(), MeetingPeer::Sends::Camera);
    WAIT_FOR(browser.stage() == "published") << browser.report().encode().toStdString();
    WAIT_FOR(serviceOf(window).room()->remoteParticipants().size() == 1);
    EXPECT_EQ(browser.nameOf(hostIdentity), serviceOf(window).localParticipant()->name);
    // Each sees the other's camera, alive: the host his member's while his own is off, and the browser the host's.
    ASSERT_TRUE(showsLive([&] { return hostSeesOfSu(window); }, Source::BrowserCamera));
    {
        // Shown across the window, it comes in its highest layer, as the host's client asks for no other.
        QObject viewer;
        QSize arriving;
        livekit::VideoFrames* frames = serviceOf(window).room()->watchVideo(&viewer, cameraIn(window, suIdentity), {});
        ASSERT_TRUE(frames);
        frames->frames.listen(&viewer, [&](const QImage& frame) { arriving = frame.size(); });
        WAIT_FOR(arriving == QSize(1280, 720)) << arriving.width() << "x" << arriving.height();
    }
    // Minimised, the window asks for no camera, and shown again it has his picture back.
    const auto hostTakesSuCamera = [&] {
        const QString sid = cameraIn(window, suIdentity);
        for (const Json& participant : server.state<devserver::MediaServer>().participants(roomId))
            if (participant["identity"].text() == hostIdentity)
                return !participant["trackSettings"][sid]["disabled"].isTrue();
        return false;
    };
    showBars(window);
    click("最小化");
    WAIT_FOR(!hostTakesSuCamera());
    window->showNormal();
    WAIT_FOR(hostTakesSuCamera());
    ASSERT_TRUE(showsLive([&] { return hostSeesOfSu(window); }, Source::BrowserCamera));
    showBars(window);
    click("打开摄像头");
    ASSERT_TRUE(showsLive([&] { return browser.pictureFrom(hostIdentity); }, Source::ColourBars));
    // The host speaks from the start.
    WAIT_FOR(browser.audioEnergyFrom(hostIdentity) > 0);
    EXPECT_FALSE(publishes(su, "microphone"));

    // The host's chat line reaches the browser as the message it is.
    showBars(window);
    click("聊天");
    fill(chatHint, "欢迎");
    press(Qt::Key_Return);
    WAIT_FOR(browser.dataFrom(hostIdentity).contains(R"({"type":"chat","message":"欢迎"})"))
        << browser.dataFrom(hostIdentity).join('\n').toStdString();
    EXPECT_TRUE(sees("欢迎"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo(chatHint));

    // A member's chat line counts for nothing; his speak request, sent after it, does.
    browser.send(R"({"type":"chat","message":"成员不能发言"})");
    browser.send(R"({"type":"mic_request"})");
    showBars(window);
    click("连麦管理(1)");
    ASSERT_TRUE(sees(suName));
    EXPECT_EQ(chatLines(window), QStringList{"欢迎"});
    click("同意");
    ASSERT_TRUE(sees("暂无连麦申请"));
    WAIT_FOR(browser.dataFrom(hostIdentity).contains(R"({"type":"mic_request_response","approved":true})"));
    WAIT_FOR(publishes(su, "microphone"));
    WAIT_FOR(serviceOf(window).media().audioLevelOf(suIdentity) > 0.01);
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("暂无连麦申请"));

    // Made an administrator: the browser hears it from the host and from the server, and his lines count now.
    showBars(window);
    click("参与者");
    click("更多操作");
    click("设为管理员");
    click("确定");
    ASSERT_TRUE(sees("已设为管理员"));
    WAIT_FOR(browser.dataFrom(hostIdentity)
                 .contains(QString(R"({"type":"role_change","targetIdentity":"%1","role":"admin","isAdmin":true})")
                               .arg(suIdentity)));
    WAIT_FOR(Json::parse(browser.metadata().toUtf8())["role"].text() == "admin") << browser.metadata().toStdString();
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("设为管理员"));
    browser.send(R"({"type":"chat","message":"管理员发言"})");
    WAIT_FOR(chatLines(window) == QStringList({"欢迎", "管理员发言"}));

    // He leaves: the host's window lets him go.
    browser.leave();
    WAIT_FOR(browser.stage() == "disconnected");
    EXPECT_EQ(browser.disconnectReason(), clientInitiated);
    WAIT_FOR(serviceOf(window).room()->remoteParticipants().isEmpty());
    WAIT_FOR(hostSeesOfSu(window).isNull());

    // He comes back, and the host's end sends him away with the room.
    MeetingPeer again(server, "su again", tokenOfSu(), MeetingPeer::Sends::Nothing);
    WAIT_FOR(again.stage() == "connected");
    WAIT_FOR(serviceOf(window).room()->remoteParticipants().size() == 1);
    showBars(window);
    click("离开");
    click("结束会议");
    WAIT_FOR(again.stage() == "disconnected");
    EXPECT_EQ(again.disconnectReason(), roomDeleted);
    WAIT_FOR(SubWindow::all().isEmpty());
    WAIT_FOR(livekit::Client::instance().openHandles() == 0) << livekit::Client::instance().openHandles();
    EXPECT_EQ(livekit::Client::instance().refusedDrops(), 0);
    for (const MeetingPeer* page : {&browser, &again})
        EXPECT_TRUE(page->error().isEmpty()) << page->error().toStdString();
}

} // namespace
} // namespace ondrel::test
