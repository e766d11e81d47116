/*
 * Photographs the privacy settings and the pages below them: how others may add or find the user,
 * who sees the moments, and one of the friend lists. The tests wait for a known group on the main
 * page before they open a route.
 */
#include "shots/shots.h"

namespace ondrel::test {

namespace {

void openWhereTheLayoutWants(const Path& route)
{
    ResponsiveUtil::push(mainWindow(), route);
}

} // namespace

TEST_P(Shots, PrivacySettings)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openWhereTheLayoutWants(Path("/privacy_settings"));
    ASSERT_TRUE(sees("允许群聊邀请"));
    shot("privacy-settings");
    click("添加我的方式");
    ASSERT_TRUE(sees("好友发送的名片"));
    shot("privacy-add-me");
}

TEST_P(Shots, PrivacyFindMeAndMoments)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    openWhereTheLayoutWants(Path("/find_me_method"));
    ASSERT_TRUE(sees("手机号"));
    shot("privacy-find-me");
    openWhereTheLayoutWants(Path("/moments_permissions"));
    ASSERT_TRUE(sees("允许陌生人查看十条朋友圈"));
    shot("privacy-moments");
    // Opens the choice of range on top of the permissions page.
    click("允许朋友查看朋友圈的范围");
    ASSERT_TRUE(sees("最近三天"));
    shot("privacy-moments-range");
}

TEST_P(Shots, PrivacyFriendLists)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    // The type selects which friend list the shared page shows.
    openWhereTheLayoutWants(Path("/privacy_friend_select").with("type", "dont_let_see"));
    ASSERT_TRUE(sees("杨子涵"));
    shot("privacy-dont-let-see");
    // A name that nobody has brings up the empty state.
    fill("搜索", "没有这个人");
    ASSERT_TRUE(sees("暂无联系人"));
    shot("privacy-dont-let-see-empty");
}

} // namespace ondrel::test
