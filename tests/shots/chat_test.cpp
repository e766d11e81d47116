/*
 * Takes pictures of a private chat with its panels, and of a group chat.
 */
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, Chat)
{
    launchSignedIn(GetParam());
    click("陈默");
    ASSERT_TRUE(sees("消息列表"));
    shot("chat");
    // Scrolls up from the middle of the list, towards older messages.
    wheel(find("消息列表").area.center(), 5);
    shot("chat-earlier");
    click("表情");
    shot("chat-emoji");
    click("更多");
    shot("chat-side-pane");
}

TEST_P(Shots, GroupChat)
{
    launchSignedIn(GetParam());
    click("周末爬山小分队");
    ASSERT_TRUE(sees("群公告"));
    shot("group-chat");
}

} // namespace ondrel::test
