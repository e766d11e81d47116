/*
 * Photographs the settings page, the font size control, the device list and the main tabs in large
 * text. What the pages show is prepared on the development server or, for the text size, through
 * its provider.
 */
#include "core/network/secure_storage_helper.h"
#include "devserver/devices.h"
#include "shared/theme/theme.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, SettingsPage)
{
    // A reference into the server's own account, changed before signing in so that the app finds
    // the busy state and the reply when it loads the profile.
    QJsonObject& mine = server.accounts().at(devserver::demo::me).profile;
    mine["isEnableBusy"] = true;
    mine["autoReplyContent"] = "开会中，稍后回复你。紧急的事情请直接打电话，谢谢理解！";
    launchSignedIn(GetParam());
    click("我的");
    click("设置");
    ASSERT_TRUE(sees("开会中*"));
    shot("settings");
    click("字体大小");
    ASSERT_TRUE(sees("标准"));
    // The click gives the slider the keyboard, and End then moves it to its largest step.
    click("字体大小调节");
    press(Qt::Key_End);
    ASSERT_TRUE(sees("特大"));
    shot("settings-font-size");
}

TEST_P(Shots, SettingsDevices)
{
    launchSignedIn(GetParam());
    // As a sign-in on this computer would have recorded it.
    server.state<devserver::Devices>().signedIn(
        server, devserver::demo::me,
        QJsonObject{{"deviceCode", await(SecureStorageHelper::getDeviceCode())},
                    {"deviceBrand", await(SecureStorageHelper::getDeviceBrandAsync())}});
    server.faults().stall("/userDevice/list", 1);
    routerProvider().push("/device_management");
    WAIT_FOR(server.faults().stalledCount("/userDevice/list") == 1);
    shot("settings-devices-loading");
    server.faults().release();
    // The entry marked as this computer is the one recorded above under the app's own device code.
    ASSERT_TRUE(sees("本机") && sees("iPhone 15 Pro"));
    shot("settings-devices");
    click("移除");
    ASSERT_TRUE(sees("移除设备"));
    shot("settings-devices-remove");
    // From here the list is answered as empty, and a newly opened page picks that up.
    server.faults().answer("/userDevice/list", QJsonArray{});
    routerProvider().push("/device_management");
    ASSERT_TRUE(sees("暂无其他登录设备"));
    shot("settings-devices-empty");
}

} // namespace ondrel::test

namespace ondrel::test {

TEST_P(Shots, SettingsLargeText)
{
    launchSignedIn(GetParam());
    // Sets the scale directly, without a visit to the font size page.
    fontSizeScaleProvider().set(1.3);
    click("翎聊");
    shot("settings-large-chats");
    click("翎友");
    shot("settings-large-contacts");
    click("我的");
    ASSERT_TRUE(sees("我的钱包"));
    shot("settings-large-me");
}

} // namespace ondrel::test
