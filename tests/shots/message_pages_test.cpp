/*
 * Shots pages around messaging: system notices, chat settings, the photo and video viewers and the
 * network diagnosis. What they show is made first, by publishing pictures and a clip on the test
 * server or by sending a notice through its world. The diagnosis is caught halfway by holding a
 * request.
 */
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/world/world.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, SystemNotices)
{
    launchSignedIn(GetParam());
    // The notice is sent to a connected user, so the socket has to be up first.
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    const QString picture =
        devserver::publishPicture(server, "a.jpg", [] { return devserver::paintLandscape(2, {1200, 500}); });
    // The picture's address is put into the HTML, so the notice page has an image to load and to
    // offer for viewing.
    server.state<devserver::World>().notify(
        devserver::demo::me, {{"title", "【更新】图片查看更顺手了"},
                              {"intro", "现在可以用滚轮放大图片，用方向键翻页，也可以一键查看原图并保存到本地。"},
                              {"content", "<p><strong>这次更新带来了什么？</strong></p><p>现在可以用<strong>滚轮</"
                                          "strong>放大图片，用方向键翻页，也可以一键查看原图并保存到本地。<img src='" +
                                              picture + "'>感谢你的每一条建议。<br>Ondrel 团队</p>"}});
    routerProvider().push("/chat_system");
    ASSERT_TRUE(sees("*更顺手了"));
    shot("system-notices");
    click("*更顺手了");
    ASSERT_TRUE(sees("查看图片"));
    shot("system-notice");
}

TEST_P(Shots, ChatSettings)
{
    launchSignedIn(GetParam());
    // The friend is another demo user, picked by an offset from the signed-in one's id.
    routerProvider().push(Path("/chat_settings").with("friendId", devserver::demo::me + 6));
    ASSERT_TRUE(sees("昵称: *"));
    shot("chat-settings");
    click("清空聊天记录");
    shot("chat-settings-clear");
}

TEST_P(Shots, Viewers)
{
    QJsonArray urls;
    // The lambda copies variant, so each picture keeps its own number, 0 to 2, whenever it is
    // painted. Opening at index 1 leaves a neighbour on both sides.
    for (int variant = 0; variant < 3; ++variant)
        urls.append(devserver::publishPicture(server, "photo.jpg", [=] { return devserver::paintLandscape(variant); }));
    const QString video = devserver::demo::publishSample(server, "clip.mp4");
    launchSignedIn(GetParam());
    routerProvider().push("/photo_viewer", QJsonObject{{"urls", urls}, {"index", 1}, {"canSave", true}});
    shot("photo-viewer");
    routerProvider().pop();
    ResponsiveUtil::push(mainWindow(), Path("/video_player").with("url", video));
    ASSERT_TRUE(sees("暂停") && sees("播放"));
    shot("video-player");
}

TEST_P(Shots, NetworkDiagnosis)
{
    launchSignedIn(GetParam());
    // A held request keeps the run at 50% for the shot. It is cleared before the second run, which
    // can then finish.
    server.faults().stall("/");
    routerProvider().push("/network_diagnosis");
    ASSERT_TRUE(sees("50%"));
    shot("diagnosis-running");
    server.faults().clear();
    click("重新检测");
    // The measured time differs between runs, so the number is left to the wildcard.
    ASSERT_TRUE(sees("* ms"));
    shot("diagnosis");
}

} // namespace ondrel::test
