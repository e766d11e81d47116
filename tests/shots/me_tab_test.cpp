/*
 * Shots the user's own tab with the balance revealed, and the profile editor before and after its
 * data arrives.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MeTab)
{
    launchSignedIn(GetParam());
    click("我的");
    ASSERT_TRUE(sees("我的钱包") && sees("林一舟"));
    click("显示余额");
    ASSERT_TRUE(sees("¥1286.50"));
    shot("me-tab");
    click("等级");
    ASSERT_TRUE(sees("我已知晓"));
    shot("me-level-dialog");
}

TEST_P(Shots, MeEditProfile)
{
    launchSignedIn(GetParam());
    click("我的");
    server.faults().stall("/user/self", 1);
    click("编辑");
    // Without this wait the shot could be taken before the editor has asked for its data.
    WAIT_FOR(server.faults().stalledCount("/user/self") == 1);
    shot("me-edit-profile-loading");
    server.faults().release();
    WAIT_FOR(textOf("请输入个性签名") == "山高水长，慢慢走");
    shot("me-edit-profile");
}

} // namespace ondrel::test
