#include "devserver/files.h"
#include "devserver/pictures.h"
#include "shots/shots.h"
#include "support/sample_video.h"

namespace ondrel::test {

TEST_P(Shots, Viewers)
{
    QJsonArray urls;
    for (int variant = 0; variant < 3; ++variant)
        urls.append(devserver::publishPicture(server, "photo.jpg", [=] { return devserver::paintLandscape(variant); }));
    const QString video = devserver::publish(server, "clip.mp4", recordSampleVideo(15));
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
    server.faults().stall("/");
    routerProvider().push("/network_diagnosis");
    ASSERT_TRUE(sees("50%"));
    shot("diagnosis-running");
    server.faults().clear();
    click("重新检测");
    ASSERT_TRUE(sees("* ms"));
    shot("diagnosis");
}

} // namespace ondrel::test
