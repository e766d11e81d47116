/*
 * Opens the pages that gather inactive friends, broken friendships and banned groups, and
 * photographs most of them with something selected.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, AbnormalFriends)
{
    launchSignedIn(GetParam());
    routerProvider().push("/manage_offline_friends");
    ASSERT_TRUE(sees("一个月不在线 (2)") && sees("半年不在线 (1)"));
    // Selection mode is on once the cancel label appears.
    click("选择");
    ASSERT_TRUE(sees("温若") && sees("取消"));
    click("三个月不在线 (1)");
    ASSERT_TRUE(sees("乔老师"));
    shot("offline-friends");

    // The type in the query chooses the list. For unregistered and deleted_me only the expected
    // name is checked, and no picture is taken.
    routerProvider().push("/clear_friends?type=banned");
    ASSERT_TRUE(sees("蓝调"));
    click("全选");
    shot("clear-banned-friends");
    routerProvider().push("/clear_friends?type=unregistered");
    ASSERT_TRUE(sees("墨白"));
    routerProvider().push("/clear_friends?type=blacklisted_me");
    ASSERT_TRUE(sees("崔小满") && sees("查看"));
    shot("clear-blacklisted-me");
    routerProvider().push("/clear_friends?type=deleted_me");
    ASSERT_TRUE(sees("叶知秋"));

    routerProvider().push("/clear_banned_groups");
    ASSERT_TRUE(sees("低价转让群"));
    click("低价转让群");
    shot("banned-groups");
    routerProvider().push("/banned_groups");
    ASSERT_TRUE(sees("封禁原因: 发布违规交易信息"));
    shot("banned-groups-all");
}

} // namespace ondrel::test
