#include "features/meeting/widgets/meeting_chat_drawer.h"
#include "features/meeting/widgets/participant_list_drawer.h"
#include "shared/kit/layout.h"
#include "shared/kit/list_view.h"
#include "shared/theme/theme.h"
#include "support/app_test.h"
#include "support/meeting_room.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

namespace ondrel::test {
namespace {

constexpr char fieldHint[] = "输入消息... (Enter 发送，Shift+Enter 换行)";

/// The drawer of a second client, in a plain window of its own beside the application's.
struct DrawerWindow {
    DrawerWindow(LiveKitService& service, bool isHost) : drawer(new MeetingChatDrawer(service, isHost))
    {
        Column{drawer}.attachTo(&window);
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.resize(420, 640);
        window.show();
    }

    QWidget window;
    MeetingChatDrawer* drawer;
};

Task<bool> agreed()
{
    co_return true;
}

class ChatDrawerTest : public AppTest {
protected:
    ChatDrawerTest() : AppTest(Seed::Nothing) {}

    /// The application's window stands in for the host's meeting window.
    void openDrawer(LiveKitService& service, bool isHost)
    {
        MeetingChatDrawer::show(mainWindow(), &service, isHost);
        ASSERT_TRUE(sees("会议聊天"));
        settle();
    }

    MeetingRoom room{server};
};

TEST_F(ChatDrawerTest, TheHostsLineReachesTheMemberWhoMayOnlyRead)
{
    launch();
    const auto host = room.join("host", true);
    const auto member = room.join("member", false, R"({"nickname":"小明"})");
    openDrawer(host->service, true);
    EXPECT_TRUE(sees("暂无消息"));
    DrawerWindow memberSide(member->service, false);

    fill(fieldHint, "  大家好\n ");
    press(Qt::Key_Return);
    // Trimmed, and the field is empty at once.
    WAIT_FOR(member->service.chatMessages().value(0).message == "大家好");
    EXPECT_EQ(textOf(fieldHint), "");
    EXPECT_TRUE(sees("大家好"));
    EXPECT_TRUE(isShown("我"));
    {
        const DrivenWindow memberWindow(&memberSide.window);
        EXPECT_TRUE(sees("大家好"));
        EXPECT_TRUE(isShown("名字 host"));
        EXPECT_TRUE(isShown("仅主持人和管理员可发送消息"));
        EXPECT_FALSE(isShown(fieldHint));
        EXPECT_FALSE(isShown("清空聊天记录"));
    }

    // A member's forged line stays the member's own: the host never shows it.
    await(member->service.sendChatMessage("伪造"));
    fill(fieldHint, "第二条");
    click("发送");
    WAIT_FOR(member->service.chatMessages().size() == 3);
    // The sender lists its own line once the send has finished, which may come after the other side has it.
    WAIT_FOR(host->service.chatMessages().size() == 2);
    EXPECT_FALSE(isShown("伪造"));

    // Made an administrator, the member may write at once, under the nickname of the name text.
    await(host->service.setParticipantRole(true, "member", room.room, [](bool, QString, QString) { return agreed(); }));
    {
        const DrivenWindow memberWindow(&memberSide.window);
        EXPECT_TRUE(sees(fieldHint));
        EXPECT_FALSE(isShown("仅主持人和管理员可发送消息"));
    }
    await(member->service.sendChatMessage("管理员来了"));
    EXPECT_TRUE(sees("管理员来了"));
    EXPECT_TRUE(isShown("小明"));

    // Clearing asks nothing and empties both.
    click("清空聊天记录");
    EXPECT_TRUE(sees("暂无消息"));
    {
        const DrivenWindow memberWindow(&memberSide.window);
        EXPECT_TRUE(sees("暂无消息"));
    }
    EXPECT_TRUE(member->service.chatMessages().isEmpty());
}

TEST_F(ChatDrawerTest, ItStaysDarkInTheMainWindowsLightTheme)
{
    launch();
    themeModeProvider().set(ThemeMode::Light);
    const auto host = room.join("host", true);
    openDrawer(host->service, true);
    ASSERT_TRUE(sees("暂无消息"));
    const QImage window = mainWindow()->grab().toImage();
    // Beside the note, in the list's room, and at the end of the field, past its hint.
    for (const char* text : {"暂无消息", fieldHint}) {
        SCOPED_TRACE(text);
        const QRect area = find(text).area;
        const QPoint beside(area.right() - 4, area.center().y());
        EXPECT_LT(window.pixelColor(beside * window.devicePixelRatio()).lightnessF(), 0.3);
    }
}

TEST_F(ChatDrawerTest, EnterSendsAndEnterWithAModifierBreaksTheLine)
{
    launch();
    const auto host = room.join("host", true);
    openDrawer(host->service, true);

    for (const Qt::KeyboardModifier held :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        SCOPED_TRACE(held);
        fill(fieldHint, "ab");
        press(Qt::Key_Left);
        press(held | Qt::Key_Return);
        EXPECT_EQ(textOf(fieldHint), "a\nb");
        // A selection is replaced.
        press(Qt::CTRL | Qt::Key_A);
        press(held | Qt::Key_Enter);
        EXPECT_EQ(textOf(fieldHint), "\n");
    }
    // Blanks alone send nothing and type nothing.
    fill(fieldHint, "   ");
    press(Qt::Key_Return);
    EXPECT_EQ(textOf(fieldHint), "   ");
    // The keypad's Enter sends as Enter does.
    fill(fieldHint, "小键盘");
    press(Qt::KeypadModifier | Qt::Key_Enter);
    EXPECT_TRUE(sees("小键盘"));
    ASSERT_EQ(host->service.chatMessages().size(), 1);
    EXPECT_EQ(host->service.chatMessages()[0].message, "小键盘");
}

TEST_F(ChatDrawerTest, WhatIsTypedAsTheFieldsOpenGoesWholeIntoThem)
{
    launch();
    const auto host = room.join("host", true);
    const auto member = room.join("member", false);
    openDrawer(host->service, true);
    // No click into the field first: an input method's words and keys alike.
    type("会议");
    type("ab");
    // A composition that a line from elsewhere interrupts is kept.
    QInputMethodEvent composing("ceshi", {});
    QCoreApplication::sendEvent(mainWindow()->focusWidget(), &composing);
    room.media.sendData(room.room, R"({"type":"chat","message":"插话"})");
    WAIT_FOR(host->service.chatMessages().size() == 1);
    EXPECT_TRUE(sees("插话"));
    type("测试消息");
    EXPECT_EQ(textOf(fieldHint), "会议ab测试消息");
    press(Qt::Key_Return);
    WAIT_FOR(member->service.chatMessages().size() == 2);
    EXPECT_EQ(member->service.chatMessages()[1].message, "会议ab测试消息");

    // So does the participants' search.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("会议聊天"));
    MeetingParticipantList::show(mainWindow(), &host->service, true, room.room);
    ASSERT_TRUE(sees("搜索成员"));
    settle();
    type("mem");
    EXPECT_EQ(textOf("搜索成员"), "mem");
}

TEST_F(ChatDrawerTest, ALineThatCannotBeSentIsPutBack)
{
    launch();
    const auto host = room.join("host", true);
    openDrawer(host->service, true);
    // Beyond the largest data packet that the room takes.
    const QString pasted = QString(25'000, u'长');
    fill(fieldHint, pasted);
    press(Qt::Key_Return);
    WAIT_FOR(textOf(fieldHint) == pasted);
    EXPECT_TRUE(host->service.chatMessages().isEmpty());
    // What fits goes.
    fill(fieldHint, "短一点");
    press(Qt::Key_Return);
    EXPECT_TRUE(sees("短一点"));
    EXPECT_EQ(textOf(fieldHint), "");
}

TEST_F(ChatDrawerTest, ALongPressCopiesTheLine)
{
    launch();
    const auto host = room.join("host", true);
    const auto member = room.join("member", false);
    await(host->service.sendChatMessage("会议纪要在群文件"));
    openDrawer(member->service, false);
    ASSERT_TRUE(sees("会议纪要在群文件"));
    rightClick("会议纪要在群文件");
    EXPECT_TRUE(sees("已复制消息"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "会议纪要在群文件");
}

TEST_F(ChatDrawerTest, EveryChangeBringsTheNewestLineIntoView)
{
    launch();
    const auto host = room.join("host", true);
    const auto member = room.join("member", false);
    for (int line = 1; line <= 40; ++line)
        room.media.sendData(room.room, QString(R"({"type":"chat","message":"第%1条"})").arg(line));
    WAIT_FOR(member->service.chatMessages().size() == 40);
    openDrawer(member->service, false);
    EXPECT_TRUE(sees("第40条"));
    EXPECT_FALSE(isShown("第1条"));

    // Scrolled back to the start, the user is brought to the end by a change that is no line at all.
    auto* list = descendantsOf<ListView>(descendantsOf<MeetingChatDrawer>(mainWindow()).value(0)).value(0);
    ASSERT_TRUE(list);
    list->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(sees("第1条"));
    await(host->service.media().toggleMic());
    EXPECT_TRUE(sees("第40条"));
    EXPECT_FALSE(isShown("第1条"));
}

} // namespace
} // namespace ondrel::test
