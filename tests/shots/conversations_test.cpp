/*
 * Takes pictures of the conversation list in its various states, of choosing where to forward a
 * message, and of a merged chat record. The record is put together from the demo server's own
 * messages and passed straight to the detail page, so no forwarding has to happen first.
 */
#include "core/database/message_preview.h"
#include "devserver/world/world.h"
#include "services/connection/network_status_notifier.h"
#include "services/message/forward_request.h"
#include "shared/navigation/responsive_util.h"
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
    // Set by hand rather than by cutting the connection; the pictures from here on show the list
    // as disconnected.
    networkStatusProvider().set(SocketConnectionState::Disconnected);
    settle();
    // Starts 150 right of the row's centre and ends 30 right of it, a swipe to the left that
    // uncovers the row's actions.
    drag(find("产品设计组").area.center() + QPoint(150, 0), {-120, 0});
    ASSERT_TRUE(sees("取消免打扰"));
    shot("conversations-swipe");
    rightClick("周末爬山小分队");
    shot("conversations-menu");
    press(Qt::Key_Escape);
    click("周末爬山小分队");
    shot("conversations-open");
}

TEST_P(Shots, Forwarding)
{
    launchSignedIn(GetParam());
    ASSERT_TRUE(sees("产品设计组"));
    ResponsiveUtil::push(mainWindow(), "/forward_selector",
                         ForwardRequest{{{.type = "text", .content = "周六见"}}, {}, false, ForwardType::merge});
    settle();
    click("产品设计组");
    shot("forward-confirm");
    // Leaves the confirmation for a single target, so that the selector can be switched to
    // several.
    click("取消");
    click("多选");
    click("产品设计组");
    click("陈默");
    shot("forward");
}

TEST_P(Shots, MergedRecord)
{
    auto& world = server.state<devserver::World>();
    QJsonArray items;
    // Takes the chats with two friends, `me + 1` and `me + 2`, one after the other, so the record
    // has several senders and kinds of message.
    for (const int other : {1, 2}) {
        for (const qint64 id : world.messageIds(world.chatOf(devserver::demo::me, devserver::demo::me + other))) {
            // As the server records them; a recalled message cannot be forwarded.
            const auto& message = world.message(id);
            if (message.type != int(MessageType::Recall))
                items.append(QJsonObject{
                    {"sendNickName", server.accounts().at(message.sender).nickName()},
                    {"type", message.type},
                    {"content", message.content},
                    {"summary", store::formatMessagePreview(QString::number(message.type), message.content)}});
        }
    }
    launchSignedIn(GetParam());
    routerProvider().push("/chat_history_detail", QJsonObject{{"title", "群聊的聊天记录"}, {"list", items}});
    shot("merged-record");
    // Negative steps scroll down; 20 is meant to be more than enough to reach the end.
    wheel(find("图片").area.center(), -20);
    shot("merged-record-end");
}

} // namespace ondrel::test
