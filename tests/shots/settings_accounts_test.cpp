/*
 * Photographs real-name verification, switching between accounts and the network check. The tests
 * change the development server's state midway and make the page ask again, so one run shows
 * several outcomes.
 */
#include "devserver/real_names.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, SettingsRealName)
{
    launchSignedIn(GetParam());
    server.faults().stall("/realname/auth/info", 1);
    routerProvider().push("/real_name_auth");
    WAIT_FOR(server.faults().stalledCount("/realname/auth/info") == 1);
    shot("settings-real-name-loading");
    server.faults().release();
    ASSERT_TRUE(sees("认证成功"));
    shot("settings-real-name-passed");

    // The verdict changes on the server only. Leaving the page and opening it again makes it load
    // the new one.
    server.state<devserver::RealNames>().review(devserver::demo::me, false, "身份证反面照片模糊，请重新拍摄上传");
    routerProvider().pop();
    routerProvider().push("/real_name_auth");
    ASSERT_TRUE(sees("审核不通过"));
    shot("settings-real-name-rejected");
    click("重新提交");
    ASSERT_TRUE(sees("提交认证"));
    shot("settings-real-name-form");
    click("删除照片");
    shot("settings-real-name-form-empty-slot");
}

TEST_P(Shots, SettingsSwitchAccount)
{
    launchSignedIn(GetParam());
    routerProvider().push("/login?mode=add");
    // The wide sign-in card opens on its QR code.
    if (GetParam() == wideWindow)
        click("使用账号登录");
    // The sign-in name is read from the server's account, so it follows the demonstration data.
    fill("请输入账号", server.accounts().at(devserver::demo::su).profile["userName"].toString());
    fill("请输入密码", devserver::demo::password);
    click("我已阅读并同意");
    click("登录");
    ASSERT_TRUE(sees("登录成功！"));
    routerProvider().push("/switch_account");
    // The 2 counts the account from launchSignedIn and the one just added. Waiting for the success
    // message to go keeps it out of the picture.
    ASSERT_TRUE(sees("登录其他账号（2/5）") && seesNo("登录成功！"));
    shot("settings-switch-account");
}

TEST_P(Shots, SettingsNetworkCheck)
{
    launchSignedIn(GetParam());
    // Holds the download so that the check is caught while it runs.
    server.faults().stall("/__down", 1);
    routerProvider().push("/network_check");
    WAIT_FOR(server.faults().stalledCount("/__down") == 1);
    shot("settings-network-check-running");
    server.faults().release();
    ASSERT_TRUE(sees("您的网络状态良好"));
    shot("settings-network-check-good");
    // Refused only after the good result has been photographed. The second check then runs with
    // sockets failing and gives the poorer verdict.
    server.sockets().setRefusing(true);
    click("重新检测");
    ASSERT_TRUE(sees("网络不太稳定"));
    shot("settings-network-check-unstable");
}

} // namespace ondrel::test
