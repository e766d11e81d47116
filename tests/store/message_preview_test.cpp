/*
 * Runs a table of message types and contents through formatMessagePreview and compares the
 * resulting line.
 */
#include "core/database/message_preview.h"
#include "support/test.h"

namespace ondrel {
namespace {

TEST(MessagePreview, SaysInOneLineWhatEachKindHolds)
{
    // Types come as a number or a name: "27" and "transfer" both give the transfer label. Content
    // that is no JSON object leaves the bare label, so "no json" gives "[文件]", while "{}" under
    // "file" keeps the trailing space before the missing name. Type 0 is shown as typed even when
    // it looks like JSON.
    const struct {
        QString type, content, preview;
    } cases[] = {
        {"0", R"({"text":"typed by hand"})", R"({"text":"typed by hand"})"},
        {"1", "{}", "[图片]"},
        {"file", R"({"name":"a.pdf"})", "[文件] a.pdf"},
        {"file", "{}", "[文件] "},
        {"2", "no json", "[文件]"},
        {"5", R"({"nickName":"Li"})", "[个人名片] Li"},
        {"25", R"({"remark":""})", "[红包]"},
        {"red_packet", R"({"remark":"恭喜"})", "[红包] 恭喜"},
        {"27", R"({"amount":100})", "[转账] ¥100"},
        {"transfer", R"({"remark":"r"})", "[转账] ¥ r"},
        {"27", "[]", "[转账]"},
        {"act_rt_video", "", "[视频通话]"},
        {"recall", "对方撤回了一条消息", "对方撤回了一条消息"},
        {"10", "4711", "撤回了一条消息"},
        {"system", "plain", "plain"},
        {"53", R"({"title":"t"})", "[系统消息]"},
        {"50", R"({"content":null,"msg":7})", "7"},
        {"21", " tip ", " tip "},
        {"22", R"( {"text":"hello"})", "hello"},
        {"22", "[1]", "[消息]"},
        {"IMAGE", "{broken", "[消息]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store::formatMessagePreview(c.type, c.content), c.preview) << qPrintable(c.type + " " + c.content);
}

} // namespace
} // namespace ondrel
