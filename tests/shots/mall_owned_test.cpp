/*
 * Shots of the goods and the numbers a user owns. Both tests sign in and push their routes
 * directly instead of clicking through the app. Filled lists come from the demo server, while
 * empty ones come from a canned empty array.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MallOwnedGoods)
{
    launchSignedIn(GetParam());
    routerProvider().push("/my_goods");
    ASSERT_TRUE(sees("靓号背包"));
    shot("mall-owned-menu");
    click("头像挂件");
    ASSERT_TRUE(sees("紫晶之环"));
    shot("mall-owned-detail");
    routerProvider().push("/my_goods_detail?title=个性头像");
    server.faults().answer("/userDecoration/list", QJsonArray(), 1);
    ASSERT_TRUE(sees("暂未拥有任何装扮"));
    shot("mall-owned-detail-empty");
}

TEST_P(Shots, MallOwnedNumbers)
{
    launchSignedIn(GetParam());
    routerProvider().push("/my_premium_numbers");
    ASSERT_TRUE(sees("258258"));
    shot("mall-numbers-personal");
    click("群组靓号");
    ASSERT_TRUE(sees("168168"));
    shot("mall-numbers-group");
    click("使用");
    ASSERT_TRUE(sees("周末爬山小分队"));
    shot("mall-numbers-group-sheet");
    // The sheet covers the page, so its title has to be gone before the next tab is clicked.
    click("关闭");
    ASSERT_TRUE(seesNo("选择要使用靓号的群聊"));
    click("会议靓号");
    ASSERT_TRUE(sees("10086100"));
    shot("mall-numbers-meeting");
    click("使用");
    ASSERT_TRUE(sees("部门周度例会"));
    shot("mall-numbers-meeting-sheet");
    click("关闭");
    ASSERT_TRUE(seesNo("我创建的会议"));
    // The personal numbers were shown once already. Coming back to their tab asks the server again
    // and gets this empty list.
    server.faults().answer("/goodsOrder/owned/beautiful", QJsonArray(), 1);
    click("个人靓号");
    ASSERT_TRUE(sees("暂无靓号"));
    shot("mall-numbers-empty");
}

} // namespace ondrel::test
