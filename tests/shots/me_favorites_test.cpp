/*
 * Shots the favourites list while scrolling, managing and searching, then the same route as a
 * picker that sends to a chat. The picker is what a targetSessionId in the path turns the page
 * into.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Favorites)
{
    launchSignedIn(GetParam());
    routerProvider().push("/favorites");
    ASSERT_TRUE(sees("这家店的牛肉面真的很好吃，下次一起去！") && sees("*周六早上八点在山脚集合*"));
    shot("favorites");
    wheel(find("收藏列表").area.center(), -6);
    ASSERT_TRUE(sees("视频"));
    shot("favorites-media");
    wheel(find("收藏列表").area.center(), -30);
    ASSERT_TRUE(sees("*fileName*"));
    shot("favorites-end");
    // The 40 steps up outweigh the 6 and 30 taken down, so the list is back at its start, where
    // the items clicked next are.
    wheel(find("收藏列表").area.center(), 40);

    click("管理");
    click("这家店的牛肉面真的很好吃，下次一起去！");
    click("图片");
    ASSERT_TRUE(sees("退出管理"));
    shot("favorites-manage");

    fill("请输入关键词", "登山队");
    ASSERT_TRUE(sees("[群名片] 周末登山队 点击查看群聊资料"));
    shot("favorites-cards");
    fill("请输入关键词", "没有这种东西");
    ASSERT_TRUE(sees("暂无收藏内容"));
    shot("favorites-empty");

    server.faults().stall("/message/collect/page");
    routerProvider().push("/favorites?targetSessionId=group_20001");
    ASSERT_TRUE(sees("选择收藏发送") && sees("发送 (0)"));
    shot("favorites-picker-loading");
    // Lets the held request through, so the open picker fills without being pushed again.
    server.faults().release();
    ASSERT_TRUE(sees("这家店的牛肉面真的很好吃，下次一起去！"));
    click("全选");
    ASSERT_TRUE(sees("发送 (11)"));
    shot("favorites-picker");
}

} // namespace ondrel::test
