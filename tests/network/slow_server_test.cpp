#include "chat/chat_test.h"

namespace ondrel::test {

namespace {

using devserver::Response;

class SlowServer : public ChatTest {};

} // namespace

TEST_F(SlowServer, AMessageWhoseAnswerTricklesFailsAtTheDeadlineAndGoesOnResending)
{
    launchSynced();
    open(chat);
    setTimeScale(0.1);
    // Unhandled, so that no copy of the message comes by the socket meanwhile.
    server.faults().respond("/message/send", {.body = Response::ok(QJsonObject{{"id", 1}}).body, .trickle = 500ms}, 1);
    say("慢慢来");
    ASSERT_TRUE(sees("发送失败: 网络连接超时，请重试"));
    EXPECT_EQ(messages(chat).first().status, MessageStatus::failed);

    click("发送失败");
    click("重发");
    ASSERT_TRUE(sees("发送成功"));
    EXPECT_EQ(messages(chat).first().status, MessageStatus::sent);
}

} // namespace ondrel::test
