/*
 * Shots the discover tab, the safety articles, the notices about moments and the publishing page.
 * Publishing goes from five pictures to one video and is caught in the middle of the upload.
 * Stalls hold the loading states long enough for a shot and are released afterwards.
 */
#include "devserver/pictures.h"
#include "shared/providers/shell_providers.h"
#include "shots/shots.h"

#include <QFile>

namespace ondrel::test {

TEST_P(Shots, MomentsDiscover)
{
    launchSignedIn(GetParam());
    currentTabProvider().set(2);
    ASSERT_TRUE(sees("安全学院"));
    shot("moments-discover");
    // The desktop shows the chosen page in a pane beside the list, so there is one more state to
    // shot.
    if (ResponsiveUtil::isDesktop()) {
        selectedDiscoverRouteProvider().set("/security_academy");
        ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
        shot("moments-discover-pane");
    }
}

TEST_P(Shots, MomentsArticles)
{
    launchSignedIn(GetParam());
    server.faults().stall("/safety/school/page", 1);
    routerProvider().push("/security_academy");
    ASSERT_TRUE(sees("正在加载安全文章"));
    shot("moments-articles-skeleton");
    server.faults().release();
    ASSERT_TRUE(sees("1. 遇到诈骗及时报警"));
    // The trailing space is part of the title as the server sends it.
    click("2. 保护个人信息 ");
    shot("moments-articles-unfolded");
}

TEST_P(Shots, MomentsNotices)
{
    launchSignedIn(GetParam());
    routerProvider().push("/my_orbiel_messages");
    ASSERT_TRUE(sees("回复了你的评论"));
    shot("moments-notices");
    click("评论了你的动态");
    ASSERT_TRUE(sees("新的一周，加油"));
    shot("moments-detail");
}

TEST_P(Shots, MomentsPublish)
{
    launchSignedIn(GetParam());
    routerProvider().push("/publish_post");
    ASSERT_TRUE(sees("发表动态"));
    fill("这一刻的想法...", "周末去了趟郊外，天气正好");
    QStringList pictures;
    for (int index = 0; index < 5; ++index) {
        pictures.append(homeDir() + QString("/photo%1.png").arg(index));
        // Variants 3 to 7 make five different pictures. The save is asserted, as a missing file
        // would only show up later as a short count.
        ASSERT_TRUE(devserver::paintLandscape(index + 3, {640, 480}).save(pictures.last()));
    }
    click("添加图片或视频");
    click("选择图片");
    chooseFiles(pictures);
    WAIT_FOR(findAll("移除图片").size() == 5);
    shot("moments-publish-pictures");

    // Each click removes one picture, so five clicks empty the post before a video is chosen.
    for (int index = 0; index < 5; ++index)
        click("移除图片");
    const QString clip = homeDir() + "/clip.mp4";
    // The clip is a Qt resource, and the file chooser needs a file on disk, so it is copied out.
    ASSERT_TRUE(QFile::copy(":/demo/clip.mp4", clip));
    click("添加图片或视频");
    click("选择视频");
    chooseFiles({clip});
    ASSERT_TRUE(sees("移除视频"));
    // Holds the upload after the click on publish, so the progress text stays up for the shot. The
    // percentage is left open.
    server.faults().stall("/video/upload", 1);
    click("发表");
    ASSERT_TRUE(sees("正在上传视频 *%"));
    shot("moments-publish-video");
    server.faults().release();
}

} // namespace ondrel::test
