#include "chat/chat_test.h"
#include "chat/hostile_rows.h"
#include "report.h"

namespace ondrel::test {
namespace {

class HostileBubbles : public ChatTest {
protected:
    devserver::Group& group = world.createGroup("爬山队", peer, {me});
    const QString groupChat = devserver::World::chatOf(group);
};

/// A row of every type with content made to be slow: markup, a long run of emoji codes, absurd sizes.
TEST_F(HostileBubbles, Layout)
{
    launchSynced();
    open(groupChat);
    const QString secret = picture(3);
    world.send(peer, groupChat, {"开始"});
    WAIT_FOR(!inChat("开始").isNull());
    QElapsedTimer clock;
    double longest = 0;
    for (const MessageEntity& row : hostileRows(secret, sized(100'000, 1'000))) {
        clock.start();
        list().setMessages({row});
        list().grab();
        longest = std::max(longest, elapsedMs(clock));
    }
    report(
        {"hostile_bubbles", longest / frameMs, 3, "frames", QString::asprintf("%.1f ms for the slowest row", longest)});
}

} // namespace
} // namespace ondrel::test
