#include "core/common/time_util.h"
#include "core/network/media_cache.h"
#include "core/network/web_socket_manager.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "features/message/pages/photo_gallery.h"
#include "features/message/pages/seek_bar.h"
#include "features/message/pages/video_player_page.h"
#include "shared/kit/layout.h"
#include "shared/navigation/modal.h"
#include "support/app_test.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace ondrel::test {
namespace {

class Viewers : public AppTest {
protected:
    QString publishPhoto(int variant)
    {
        return devserver::publishPicture(server, "photo.png", [variant] { return devserver::paintLandscape(variant); });
    }

    static void openGallery(const QJsonArray& urls, bool canSave = true)
    {
        routerProvider().push("/photo_viewer", QJsonObject{{"urls", urls}, {"index", 0}, {"canSave", canSave}});
        settle();
    }

    static void openVideo(const QString& url) { routerProvider().push(Path("/video_player").with("url", url)); }
    static QString pathOf(const QString& url) { return QUrl(url).path(); }
    static QRectF pictureArea() { return descendantsOf<PhotoGallery>(mainWindow()).at(0)->pictureArea(); }
};

TEST_F(Viewers, TheGalleryPagesZoomsAndCloses)
{
    launchSignedIn();
    // The second address is relative to the server.
    openGallery({publishPhoto(0), pathOf(publishPhoto(1)), "file:///missing.png"}, false);
    ASSERT_TRUE(sees("1/3"));
    EXPECT_FALSE(isShown("上一张") || isShown("保存到相册"));
    click("下一张");
    ASSERT_TRUE(sees("2/3"));
    EXPECT_TRUE(isShown("查看原图"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    ASSERT_TRUE(sees("3/3"));
    EXPECT_FALSE(isShown("下一张") || isShown("查看原图") || isShown("已是原图"));
    drag({300, 200}, {200, 0});
    ASSERT_TRUE(sees("2/3"));

    WAIT_FOR(qRound(pictureArea().width()) == 1000);
    wheel({250, 350}, 30);
    WAIT_FOR(qRound(pictureArea().height()) == 3 * routerProvider().navigator()->height()) << pictureArea().height();
    const QRectF zoomed = pictureArea();
    EXPECT_NEAR((250 - zoomed.left()) / zoomed.width(), 0.25, 0.01) << "the place under the pointer stays there";
    drag({500, 300}, {-200, 0});
    EXPECT_NEAR(pictureArea().left(), zoomed.left() - 200, 1);
    EXPECT_TRUE(isShown("2/3"));

    clickAt({500, 200});
    WAIT_FOR(location() == "/");
}

TEST_F(Viewers, TheOriginalIsFetchedOnRequestCopiedAndSaved)
{
    launchSignedIn();
    const QString url = publishPhoto(0);
    openGallery({url});
    WAIT_FOR(!pictureArea().isEmpty());
    EXPECT_THAT(server.lastRequest(pathOf(url)).query["x-oss-process"].text().toStdString(),
                testing::HasSubstr("w_800"));

    server.faults().failWithStatus(pathOf(url), 404, 1);
    click("查看原图");
    ASSERT_TRUE(sees("原图加载失败: *"));
    server.faults().stall(pathOf(url));
    click("查看原图");
    ASSERT_TRUE(sees("正在加载原图..."));
    server.faults().clear();
    ASSERT_TRUE(sees("已是原图"));

    click("复制图片到剪贴板");
    ASSERT_TRUE(sees("已复制图片到剪贴板"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1280, 853));
    const QString target = homeDir() + "/kept.png";
    click("保存到相册");
    chooseFiles({target});
    ASSERT_TRUE(sees("保存成功"));
    EXPECT_EQ(QImage(target).size(), QSize(1280, 853));

    press(Qt::Key_Escape);
    WAIT_FOR(location() == "/");
    openGallery({url});
    EXPECT_TRUE(isShown("已是原图"));
}

TEST_F(Viewers, ANarrowWindowSavesIntoThePicturesEvenAfterClosing)
{
    launchSignedIn(narrowWindow);
    const QString url = publishPhoto(0);
    openGallery({"file:///missing.png", url});
    click("保存到相册");
    ASSERT_TRUE(sees("文件不存在，无法保存"));
    press(Qt::Key_Right);
    qputenv("ONDREL_DENY", "photos");
    click("保存到相册");
    ASSERT_TRUE(sees("没有保存图片的权限"));

    qunsetenv("ONDREL_DENY");
    server.faults().stall(pathOf(url));
    click("保存到相册");
    click("返回");
    WAIT_FOR(location() == "/");
    server.faults().clear();
    ASSERT_TRUE(sees("保存成功"));
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(pictures.entryList({"ondrel_image_*.png"}).size(), 1);
}

TEST_F(Viewers, AVideoStreamsSeeksAndIsCachedForTheNextTime)
{
    const QString url = devserver::demo::publishSample(server, "clip.mp4");
    launchSignedIn();
    openVideo(url);
    ASSERT_TRUE(sees("暂停"));
    ASSERT_TRUE(sees("播放"));
    const SeekBar* bar = descendantsOf<SeekBar>(mainWindow()).at(0);
    EXPECT_EQ(bar->value(), bar->maximum());

    clickAt(find("播放进度").area.center());
    EXPECT_NEAR(bar->value(), bar->maximum() / 2.0, 50);
    const int middle = bar->value();
    clickAt({500, 150});
    WAIT_FOR(bar->value() != middle);
    EXPECT_TRUE(bar->value() > middle - 100 && bar->value() < bar->maximum()) << "it plays on from there";
    WAIT_FOR(bar->value() == bar->maximum() && isShown("播放"));

    WAIT_FOR(!MediaCache::instance().cachedFile(url).isEmpty());
    click("保存视频");
    chooseFiles({homeDir() + "/kept.mp4"});
    ASSERT_TRUE(sees("保存成功"));
    click("关闭");
    server.clearRequests();
    openVideo(url);
    ASSERT_TRUE(sees("暂停"));
    EXPECT_EQ(server.requestCount(pathOf(url)), 0);
}

TEST_F(Viewers, AVideoThatCannotBePlayedSaysSo)
{
    launchSignedIn();
    openVideo(homeDir() + "/missing.mp4");
    WAIT_FOR(findAll("视频加载失败").size() == 2);
    EXPECT_TRUE(isShown("00:00 / 00:00"));
    click("保存视频");
    chooseFiles({homeDir() + "/kept.mp4"});
    ASSERT_TRUE(sees("本地文件不存在"));
    click("关闭");
    WAIT_FOR(location() == "/");

    EXPECT_EQ(TimeUtil::formatDuration(59min + 59s + 999ms), "59:59");
    EXPECT_EQ(TimeUtil::formatDuration(1h + 2min + 7s), "1:02:07");
}

using NetworkDiagnosis = AppTest;

TEST_F(NetworkDiagnosis, GivesAVerdictAndReconnects)
{
    launchSignedIn();
    WAIT_FOR(WebSocketManager::instance().isConnected());
    server.faults().stall("/");
    routerProvider().push("/network_diagnosis");
    ASSERT_TRUE(sees("50%"));
    EXPECT_TRUE(isShown("正在测试 HTTP API 响应延迟..."));
    WAIT_FOR(server.faults().stalledCount("/") > 0);
    server.faults().failWithStatus("/", 503);
    server.faults().release("/");
    ASSERT_TRUE(sees("当前网络信号较弱"));

    server.faults().clear();
    const int sockets = server.sockets().acceptedCount();
    click("一键重连");
    ASSERT_TRUE(sees("正在发起到服务器的 Socket 强制重连..."));
    WAIT_FOR(server.sockets().acceptedCount() > sockets);
    // A busy machine may rightly be found slow.
    for (int tries = 0; tries < 10 && sees("* ms") && !isShown("网络极速畅通"); ++tries)
        click("重新检测");
    EXPECT_TRUE(isShown("网络极速畅通"));

    // Without an address nothing resolves or answers, and no name is looked up outside this machine.
    WebSocketManager::instance().close();
    qputenv("ONDREL_API_URL", "-");
    click("重新检测");
    ASSERT_TRUE(sees("网络连接彻底断开"));
    EXPECT_TRUE(isShown("超时 ∞"));
}

} // namespace
} // namespace ondrel::test
