/*
 * Shots the user's QR card, the invite card and the download card, the last one with and without a
 * configured address.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeCards)
{
    qputenv("ONDREL_DOWNLOAD_PAGE_URL", "https://ondrel.example/download");
    launchSignedIn(GetParam());
    click("我的");
    click("我的二维码");
    ASSERT_TRUE(sees("打开OndrelAPP，扫码添加翎友") && sees("ID:  666888"));
    shot("me-card-qr");
    routerProvider().push("/ondrel_invite_code");
    ASSERT_TRUE(sees("扫描下载【Ondrel】\n输入我的邀请码完成注册"));
    shot("me-card-invite");
    routerProvider().push("/app_download");
    ASSERT_TRUE(sees("安全便捷的即时通讯软件"));
    shot("me-card-download");
    // Unset before the second push, so the new page finds no address and later tests in this
    // process do not inherit one.
    qunsetenv("ONDREL_DOWNLOAD_PAGE_URL");
    routerProvider().push("/app_download");
    ASSERT_TRUE(sees("暂未提供下载地址"));
    shot("me-card-download-unset");
}

} // namespace ondrel::test
