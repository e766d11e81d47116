#include "devserver/world/world.h"
#include "services/connection/network_status_notifier.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Conversations)
{
    server.faults().stall("/home/bootstrap");
    launchSignedIn(GetParam());
    shot("conversations-loading");
    server.faults().release();
    ASSERT_TRUE(sees("产品设计组"));
    shot("conversations");
    click("添加");
    shot("conversations-add");
    press(Qt::Key_Escape);
    networkStatusProvider().set(SocketConnectionState::Disconnected);
    settle();
    drag(find("产品设计组").area.center() + QPoint(150, 0), {-120, 0});
    ASSERT_TRUE(sees("取消免打扰"));
    shot("conversations-swipe");
    rightClick("周末爬山小分队");
    shot("conversations-menu");
}

} // namespace ondrel::test
