/*
 * Follows a moment from the chosen files to the server. The rules that read upload answers and
 * word the progress are checked alone; the rest works the real page with files written to the
 * test's home directory. Publishing uploads the files first and adds the moment last, so a failed
 * upload adds nothing and leaves the page as it was. The work does not depend on the page: stalled
 * uploads let a test close it halfway and still see the moment, or its failure, arrive.
 */
#include "devserver/pictures.h"
#include "devserver/posters.h"
#include "features/discover/models/publish_rules.h"
#include "services/moments/moment_publisher.h"
#include "support/app_test.h"

#include <QFile>

namespace ondrel::test {
namespace {

using devserver::Posters;
using devserver::demo::me;
using namespace std::chrono_literals;

TEST(PublishRules, ReadTheUploadAnswersAtTheirTopOrUnderData)
{
    // videoUrl wins over originUrl, and a lone cover address is never taken for the video.
    EXPECT_EQ(uploadedVideoOf(QJsonObject{{"videoUrl", "v1"}, {"originUrl", "o"}}), "v1");
    EXPECT_EQ(uploadedVideoOf(QJsonObject{{"data", QJsonObject{{"url", "v2"}}}}), "v2");
    EXPECT_EQ(uploadedVideoOf(QJsonObject{{"coverUrl", "c"}}), "");
    EXPECT_EQ(uploadedCoverOf(QJsonObject{{"data", QJsonObject{{"coverUrl", "c"}}}}), "c");
    EXPECT_EQ(picturesText({"https://a/1.jpg", "https://a/2.jpg"}), R"(["https://a/1.jpg","https://a/2.jpg"])");
    // The percentage is cut, not rounded: 37.9 shows as 37.
    EXPECT_EQ(PublishRules::veilText(true, 0.379), "正在上传视频 37%");
    EXPECT_EQ(PublishRules::veilText(false, 0.5), "正在发布...");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the hour is dropped.
    EXPECT_EQ(PublishRules::durationText(3'725'000ms), "02:05");
}

class Publish : public AppTest {
protected:
    Posters& posters() { return server.state<Posters>(); }

    void open()
    {
        routerProvider().push("/publish_post");
        WAIT_FOR(location() == "/publish_post");
    }

    // The names depend on the index alone, so a second call in the same test writes over the first
    // call's files.
    QStringList pictures(int count)
    {
        QStringList paths;
        for (int index = 0; index < count; ++index) {
            paths.append(homeDir() + QString("/photo%1.png").arg(index));
            EXPECT_TRUE(devserver::paintLandscape(index, {320, 240}).save(paths.last()));
        }
        return paths;
    }

    // Needs the add tile, which is gone at nine pictures or with a video chosen.
    void chooseFromSheet(const QString& kind)
    {
        click("添加图片或视频");
        ASSERT_TRUE(sees(kind));
        click(kind);
    }

    // Returns without waiting for the files to appear, so callers wait for the remove buttons.
    void addMedia(const QString& kind, const QStringList& files)
    {
        chooseFromSheet(kind);
        chooseFiles(files);
    }
};

TEST_F(Publish, TextAndThreePicturesGoUpInOrderThenTheMoment)
{
    launchSignedIn(narrowWindow);
    open();
    click("发表");
    ASSERT_TRUE(sees("说点什么或选择图片/视频吧"));

    fill("这一刻的想法...", "周末的三张照片");
    // Seven characters, not the 21 bytes they take in UTF-8.
    ASSERT_TRUE(sees("7/1500"));
    addMedia("选择图片", pictures(3));
    WAIT_FOR(findAll("移除图片").size() == 3);

    // A failed upload keeps everything chosen.
    server.faults().fail("/image/upload", "图片服务不可用", 500, 1);
    click("发表");
    ASSERT_TRUE(sees("发表失败: 图片服务不可用"));
    EXPECT_EQ(findAll("移除图片").size(), 3);
    EXPECT_EQ(textOf("这一刻的想法..."), "周末的三张照片");
    // The moment is sent only once the uploads are done, so none was asked for.
    EXPECT_EQ(server.requestCount("/poster/add"), 0);

    // Every attempt uploads all files anew, one after the other.
    server.clearRequests();
    const qsizetype before = posters().all.size();
    click("发表");
    ASSERT_TRUE(sees("发布成功"));
    WAIT_FOR(location() != "/publish_post");
    EXPECT_EQ(server.requestCount("/image/upload"), 3);
    ASSERT_EQ(posters().all.size(), before + 1);
    const Posters::Poster& added = posters().all.last();
    EXPECT_EQ(added.author, me);
    EXPECT_EQ(added.content, "周末的三张照片");
    EXPECT_EQ(added.media.size(), 3);
    const Json body = server.lastRequest("/poster/add").body;
    // The pictures travel as a JSON list written into a text field, not as a nested array. The
    // video field is sent empty.
    EXPECT_TRUE(body["invitationVp"].text().startsWith("[\"http")) << body.encode().toStdString();
    EXPECT_EQ(body["invitationVideo"].text(), "");
}

TEST_F(Publish, TheMomentGoesOutAfterThePageHasClosedAndNoKeyClosesItMeanwhile)
{
    launchSignedIn(narrowWindow);
    open();
    fill("这一刻的想法...", "关了页面也要发出去");
    addMedia("选择图片", pictures(2));
    WAIT_FOR(findAll("移除图片").size() == 2);
    // Holds the first of two uploads, so the second has yet to come when the page closes.
    server.faults().stall("/image/upload", 1);
    click("发表");
    WAIT_FOR(server.faults().stalledCount("/image/upload") == 1);
    ASSERT_TRUE(sees("正在发布..."));
    // Under the veil neither Esc nor Tab and Space reach the page: it stays, with both pictures.
    press(Qt::Key_Escape);
    // If focus could reach the page, Space would press its buttons in turn, the remove buttons
    // among them; hence the count of pictures below.
    for (int step = 0; step < 8; ++step) {
        press(Qt::Key_Tab);
        press(Qt::Key_Space);
    }
    settle();
    EXPECT_EQ(location(), "/publish_post");
    EXPECT_EQ(findAll("移除图片").size(), 2);

    // The page goes; the moment does not.
    const qsizetype before = posters().all.size();
    // Popping the route directly closes the page even though the keys could not.
    routerProvider().pop();
    WAIT_FOR(location() != "/publish_post");
    server.faults().release();
    ASSERT_TRUE(sees("发布成功"));
    ASSERT_EQ(posters().all.size(), before + 1);
    EXPECT_EQ(posters().all.last().content, "关了页面也要发出去");
    // Both pictures are there, so the second upload took place after the page had gone.
    EXPECT_EQ(posters().all.last().media.size(), 2);

    // A failure after the page has closed is still told.
    open();
    fill("这一刻的想法...", "发不出去的动态");
    addMedia("选择图片", pictures(1));
    WAIT_FOR(findAll("移除图片").size() == 1);
    server.faults().stall("/image/upload", 1);
    // Two faults work together: the stall gives time to close the page, and this one fails the
    // step after the upload.
    server.faults().fail("/poster/add", "动态服务不可用", 500, 1);
    click("发表");
    WAIT_FOR(server.faults().stalledCount("/image/upload") == 1);
    routerProvider().pop();
    WAIT_FOR(location() != "/publish_post");
    server.faults().release();
    EXPECT_TRUE(sees("发表失败: 动态服务不可用"));
}

TEST_F(Publish, PicturesAndAVideoExcludeEachOtherAndNineIsTheLimit)
{
    launchSignedIn(narrowWindow);
    open();
    addMedia("选择图片", pictures(12));
    WAIT_FOR(findAll("移除图片").size() == 9);
    EXPECT_FALSE(isShown("添加图片或视频")) << "at nine the add tile has gone";
    // Back to eight, the add tile returns, which the sheet below needs.
    click("移除图片");
    WAIT_FOR(findAll("移除图片").size() == 8);
    chooseFromSheet("选择视频");
    ASSERT_TRUE(sees("已选择图片，不能同时添加视频"));
}

TEST_F(Publish, AVideoShowsItsUploadAndPublishesItsCover)
{
    const QString clip = homeDir() + "/clip.mp4";
    ASSERT_TRUE(QFile::copy(":/demo/clip.mp4", clip));
    launchSignedIn(narrowWindow);
    open();
    addMedia("选择视频", {clip});
    ASSERT_TRUE(sees("移除视频"));
    EXPECT_FALSE(isShown("添加图片或视频")) << "a video leaves no room for pictures";

    // Held so that the progress text stays up long enough to be seen; the star leaves the number
    // open.
    server.faults().stall("/video/upload", 1);
    click("发表");
    ASSERT_TRUE(sees("正在上传视频 *%"));
    server.faults().release();
    ASSERT_TRUE(sees("发布成功"));
    const Json body = server.lastRequest("/poster/add").body;
    const QString video = body["invitationVideo"].text();
    EXPECT_TRUE(video.startsWith("http")) << body.encode().toStdString();
    // A video's cover uses the pictures' field, as a list of one, and must be an address other
    // than the video's.
    const QList<Json> cover = Json::parse(body["invitationVp"].text()).items();
    ASSERT_EQ(cover.size(), 1);
    EXPECT_NE(cover.first().text(), video);
    EXPECT_EQ(posters().all.last().video, video);
}

} // namespace
} // namespace ondrel::test
