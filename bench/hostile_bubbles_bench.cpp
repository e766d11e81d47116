#include "chat/chat_test.h"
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
    const QStringList contents{
        "<img src='" + secret + "'><b>粗</b>", QString("长#憨笑;").repeated(sized(100'000, 1'000)),
        R"({"url":7,"w":1e308,"h":-1,"name":[],"list":[null,3,{"type":{}}],"duration":1e99})",
        Json(QJsonObject{{"url", secret}, {"localPath", secret}, {"videoUrl", secret}, {"imageUrl", secret}}).encode()};
    world.send(peer, groupChat, {"开始"});
    WAIT_FOR(!inChat("开始").isNull());
    QElapsedTimer clock;
    double longest = 0;
    for (const QString& content : contents) {
        for (const int type : {0, 1, 2, 3, 4, 5, 7, 8, 21, 22, 23, 24, 25, 27, 40}) {
            const MessageEntity row{.id = type + 1,
                                    .sendId = "7",
                                    .type = QString::number(type),
                                    .content = content,
                                    .extraJson =
                                        Json(QJsonObject{{"chatBubble", secret}, {"virtualSeqNo", 1}}).encode()};
            clock.start();
            list().setMessages({row});
            list().grab();
            longest = std::max(longest, elapsedMs(clock));
        }
    }
    report(
        {"hostile_bubbles", longest / frameMs, 3, "frames", QString::asprintf("%.1f ms for the slowest row", longest)});
}

} // namespace
} // namespace ondrel::test
