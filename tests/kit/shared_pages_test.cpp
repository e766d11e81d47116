/*
 * Drives the agreement pages, the QR scanner and the camera in the running app against the
 * development server. The tests click what is on the screen, then check what is shown and what the
 * server was asked or now holds. A pushed page hands back a future that completes with the page's
 * result.
 */
#include "core/media/media_player.h"
#include "devserver/pictures.h"
#include "devserver/sign_in.h"
#include "services/auth/auth_api_service.h"
#include "support/app_test.h"

namespace ondrel::test {
namespace {

class SharedPages : public AppTest {
protected:
    // Needs the scanner page to be open already. A failed save ends only this helper, and the
    // calling test goes on.
    void scanPicture(const QString& text)
    {
        const QString file = homeDir() + "/code.png";
        ASSERT_TRUE(devserver::paintQrCode(text).save(file));
        click("相册导入");
        chooseFiles({file});
    }
};

TEST_F(SharedPages, AnAgreementIsReadWhileSignedOut)
{
    server.faults().answer("/systemConfig", "<h1>总则</h1><p>甲 &amp;lt; 乙</p>", 1);
    launch();
    click("使用账号登录");
    click("隐私政策");
    ASSERT_TRUE(sees("总则"));
    // The text was escaped twice and only one level may come off, so the entity itself is shown
    // and not a less-than sign.
    EXPECT_TRUE(isShown("甲 &lt; 乙"));
    EXPECT_EQ(server.lastRequest("/systemConfig").query["key"].text(), "PRIVACY_POLICY");

    click("返回");
    server.faults().fail("/systemConfig");
    click("服务协议");
    ASSERT_TRUE(sees("暂无内容"));
}

TEST_F(SharedPages, AScannedSignInIsConfirmedOnceAndAnExpiredOneReported)
{
    launchSignedIn(narrowWindow);
    const QString code = await(AuthApiService::generateQrCode())["qrCode"].text();
    routerProvider().push("/scan_qr");
    scanPicture("long gone");
    ASSERT_TRUE(sees("扫码登录失效"));

    click("重新扫码");
    scanPicture(code);
    // The place is looked up once, because the button may be gone or disabled by the second click,
    // which must not send a second confirmation.
    const QPoint confirm = find("确认登录").area.center();
    clickAt(confirm);
    clickAt(confirm);
    ASSERT_TRUE(sees("登录成功"));
    EXPECT_EQ(server.requestCount("/qrLogin/confirm"), 1);
    EXPECT_EQ(server.state<devserver::SignIn>().qrCodes[code].status, "CONFIRMED");

    routerProvider().push("/scan_qr");
    // The id contains an ampersand and an equals sign: it has to reach the profile page as one
    // value and not split into a second parameter.
    scanPicture(R"({"type": "user", "userId": "1&isSelf=true"})");
    WAIT_FOR(location() == "/user_profile");
    EXPECT_EQ(routerProvider().location().query().object(), (QJsonObject{{"id", "1&isSelf=true"}, {"source", "3"}}));
}

TEST_F(SharedPages, TheCameraReturnsAPhotographOrAVideoAndReportsItsAbsence)
{
    launchSignedIn(narrowWindow);
    const auto photo = routerProvider().push("/camera_capture");
    ASSERT_TRUE(sees("闪光灯"));
    click("快门");
    click("使用");
    EXPECT_FALSE(QImage(await(photo).json()["path"].text()).isNull());

    const auto video = routerProvider().push("/camera_capture");
    ASSERT_TRUE(sees("闪光灯"));
    setTimeScale(0.1);
    const QPoint shutter = find("快门").area.center();
    // The button is held until the finished take shows, so the release cannot be what ended it.
    mouseDown(shutter);
    ASSERT_TRUE(sees("使用")) << "the take ends by itself at its limit";
    mouseUp(shutter);
    click("使用");
    EXPECT_EQ(await(video).json()["type"].text(), "video");
    EXPECT_GT(await(probeVideo(await(video).json()["path"].text())).duration, 0ms);

    qputenv("ONDREL_CAMERAS", "");
    // The page still completes, without a value, so whoever awaits it is not left waiting.
    EXPECT_FALSE(await(routerProvider().push("/camera_capture")).isPresent());
}

} // namespace
} // namespace ondrel::test
