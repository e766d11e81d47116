/*
 * Takes pictures of the contacts page while loading, with friends, a profile, a group's menu and
 * the group list.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Contacts)
{
    server.faults().stall("/friend/bootstrap");
    launchSignedIn(GetParam());
    click("翎友");
    // The loading state is certain once the request is held at the server.
    WAIT_FOR(server.faults().stalledCount() > 0);
    shot("contacts-loading");
    server.faults().release();
    ASSERT_TRUE(sees("陈默") && sees("特别关心"));
    shot("contacts");
    click("苏晚晴");
    shot("contacts-open");
    ASSERT_TRUE(sees("个人主页"));
    // Closes the profile, which may cover the list clicked next.
    ResponsiveUtil::pop(find("个人主页").widget);
    settle();
    click("特别关心");
    rightClick("球友");
    shot("contacts-group-options");
    press(Qt::Key_Escape);
    click("群聊");
    ASSERT_TRUE(sees("我创建的群"));
    shot("contacts-groups");
}

} // namespace ondrel::test
