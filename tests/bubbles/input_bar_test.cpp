/*
 * Exercises the chat input bar by keyboard, clipboard and mouse, in its wide and narrow forms.
 * InputBarPage hosts the bar and gathers in `asked` what it requests, such as texts, picture paths
 * and action names, and in `panels` which panels are open. Most checks compare `asked` as a whole,
 * so an extra or misplaced request fails too. The mention dialog and the multi-select bar are
 * tested on their own, and quick phrases go through the simulated server.
 */
#include "devserver/quick_phrases.h"
#include "features/message/input/chat_at_selector_dialog.h"
#include "features/message/input/chat_multi_select_bar.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/account/region_picker.h"
#include "support/app_test.h"
#include "support/input_bar_page.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace ondrel::test {

namespace {

// The page is created by open() and not by the fixture, because the window size and the kind of
// chat differ between tests and the app has to be launched first. Until then `page` is empty and
// field() must not be called.
class InputBar : public AppTest {
protected:
    void open(QSize size = wideWindow, bool isGroup = true)
    {
        launchSignedIn(size);
        page.emplace(isGroup);
    }

    MessageField& field() const { return page->bar->field(); }

    static QImage picture()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }

    // Pastes `count` real pictures with a missing file in front of them. The toast for three
    // pictures shows that the missing one is left out. The returned paths hold just the real
    // files, in paste order.
    static QStringList pasteFiles(int count)
    {
        QStringList paths;
        QList<QUrl> urls{QUrl::fromLocalFile(homeDir() + "/missing.png")};
        for (int i = 0; i < count; ++i) {
            paths << homeDir() + QString("/照片 %1.PNG").arg(i);
            picture().save(paths.last());
            urls << QUrl::fromLocalFile(paths.last());
        }
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto* content = new QMimeData;
        content->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(content);
        press(Qt::CTRL | Qt::Key_V);
        return paths;
    }

    std::optional<InputBarPage> page;
};

TEST_F(InputBar, EnterSendsUnlessItBreaksTheLineOrEndsAComposition)
{
    open();
    type("  ");
    press(Qt::Key_Return);
    EXPECT_EQ(field().text(), "  ");
    field().clear();

    type("a");
    press(Qt::SHIFT | Qt::Key_Return);
    press(Qt::CTRL | Qt::Key_Enter);
    // Text still being composed by an input method. The Return after it belongs to the composition
    // and must neither send nor break the line, so the final text has two line breaks, from Shift
    // and Ctrl, and not three.
    QInputMethodEvent composing("nihao", {});
    QCoreApplication::sendEvent(&field(), &composing);
    press(Qt::Key_Return);
    page->bar->setQuote({"苏", "到家了吗"});
    type("你好");
    EXPECT_TRUE(page->asked.isEmpty());

    press(Qt::KeypadModifier | Qt::Key_Enter);
    EXPECT_EQ(page->asked, QStringList{"a\n\n你好"});
}

TEST_F(InputBar, PastedPicturesWaitAndGoOutBeforeTheText)
{
    open();
    type("看");
    const QStringList files = pasteFiles(3);
    ASSERT_TRUE(sees("已粘贴 3 张图片"));
    EXPECT_EQ(field().text(), "看");

    // With the cursor before the text, Delete takes off the last waiting picture and leaves 看
    // alone. Two of the three files remain, and the pasted image becomes the third.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    QGuiApplication::clipboard()->setImage(picture());
    press(Qt::CTRL | Qt::Key_V);
    ASSERT_TRUE(sees("已粘贴 1 张图片"));
    click("发送");

    ASSERT_EQ(page->asked.size(), 4);
    EXPECT_EQ(page->asked.first(2), files.first(2));
    // An image pasted as pixels has no path of its own, so the bar asks with a file it wrote. The
    // pixels are compared because the name is not known beforehand.
    EXPECT_EQ(QImage(page->asked[2]), picture());
    EXPECT_EQ(page->asked[3], "看");
    EXPECT_FALSE(isShown("待发送图片 1"));
}

TEST_F(InputBar, TheLimitOfNinePicturesKeepsItsToast)
{
    open();
    // Ten pictures fill the nine places and drop one. Pasting onto a full tray gives the shorter
    // toast, and sending still asks for exactly nine.
    pasteFiles(10);
    ASSERT_TRUE(sees("一次最多发送 9 张图片，已忽略多余图片"));
    pasteFiles(1);
    ASSERT_TRUE(sees("一次最多发送 9 张图片"));
    press(Qt::Key_Return);
    EXPECT_EQ(page->asked.size(), 9);
}

TEST_F(InputBar, TheDraftAndTheQuoteSurviveAChangeOfLayout)
{
    open();
    type("草稿");
    page->bar->setQuote({"苏", "到家了吗"});
    click("常用语");
    // The change of size swaps the layout under the same bar: the open phrase panel closes, while
    // the draft, the quote and the typing position carry over. The "!" is typed without clicking
    // the field again.
    resizeWindow(narrowWindow);
    ASSERT_TRUE(sees("发送消息..."));
    EXPECT_FALSE(isShown("新增"));
    type("!");
    EXPECT_EQ(field().text(), "草稿!");
    ASSERT_TRUE(sees("引用 苏: "));
    click("取消引用");
    ASSERT_TRUE(seesNo("到家了吗"));
}

TEST_F(InputBar, AnAtSignAsksForMentionsAndIsReplacedByThem)
{
    open();
    type("hi @");
    EXPECT_EQ(page->asked, QStringList{"@"});

    const QList<GroupMemberEntity> members{{.memberUserId = "1", .showNickName = "Amy"},
                                           {.memberUserId = "2", .showNickName = "Bo", .remarkNickName = "老波"},
                                           {.memberUserId = "3", .showNickName = "走了", .quit = true}};
    // Id 9 is preselected and counts in 确定(1) although no such member is listed, until 清空 drops
    // it. Members who quit are left out.
    const auto chosen = ChatAtSelectorDialog::show(page->bar, members, {"9"}, true);
    ASSERT_TRUE(sees("确定(1)"));
    EXPECT_FALSE(isShown("走了"));
    click("清空");
    click("老波");
    fill("搜索", " A");
    ASSERT_TRUE(seesNo("老波"));
    // Pressed twice, 全体成员 ends up unchosen and leaves the single choices alone. The result keeps
    // the order of choosing, 2 before 1, even though the search hid 老波 in between.
    click("全体成员");
    click("Amy");
    click("全体成员");
    click("确定(2)");
    EXPECT_EQ(await(chosen), QStringList({"2", "1"}));

    // The typed @ is part of what gets replaced, so the text does not read "hi @@Bo ". The
    // inserted @ must not ask for the dialog again either, hence the count of one.
    field().insertMention("@Bo ");
    EXPECT_EQ(field().text(), "hi @Bo ");
    EXPECT_EQ(page->asked.size(), 1);

    const auto dismissed = ChatAtSelectorDialog::show(page->bar, members, {}, false);
    ASSERT_TRUE(sees("确定(0)"));
    EXPECT_FALSE(isShown("全体成员"));
    click("关闭");
    // Closing gives no value, which the caller can tell apart from a confirmed empty choice.
    EXPECT_EQ(await(dismissed), std::nullopt);
}

TEST_F(InputBar, QuickPhrasesAreLoadedAddedFilledAndDeleted)
{
    open();
    type("ab");
    // Puts the cursor between a and b. The phrase goes in there and leaves the cursor behind it,
    // so the "!" typed next gives "a马上到!b", and nothing is sent.
    press(Qt::Key_Left);
    server.faults().fail("/userQuickPhrases/list", "忙", 500, 1);
    click("常用语");
    click("加载失败，点击重试");
    click("添加常用语");
    click("保存");
    ASSERT_TRUE(sees("内容不能为空"));
    fill("请输入常用语内容...", " 马上到 ");
    click("保存");
    ASSERT_TRUE(sees("添加成功"));
    click("马上到");
    type("!");
    EXPECT_EQ(field().text(), "a马上到!b");
    EXPECT_TRUE(page->asked.isEmpty());

    // The reply arrives as a success but holds a code of 7, once. The first round must therefore
    // report a failure and keep the phrase, and the second round deletes it.
    server.faults().answer("/userQuickPhrases/delete", QJsonObject{{"code", 7}}, 1);
    for (const char* outcome : {"操作失败", "删除成功"}) {
        click("删除这条常用语");
        ASSERT_TRUE(sees("确定要删除这条常用语吗？"));
        click("删除");
        ASSERT_TRUE(sees(outcome));
    }
    ASSERT_TRUE(sees("暂无常用语"));
    EXPECT_TRUE(server.state<devserver::QuickPhrases>().all.isEmpty());

    settle();
    click("发送图片");
    EXPECT_FALSE(isShown("新增"));
    EXPECT_EQ(page->asked, QStringList{"image"});
}

TEST_F(InputBar, TheNarrowFormPagesItsAttachmentsAndSwitchesModes)
{
    open(narrowWindow, false);
    click("更多功能");
    click("语音通话");
    // Dragging 120 pixels to the left turns to the next page of attachments, where 转账 is found.
    drag(find("名片").area.center(), {-120, 0});
    click("转账");
    EXPECT_EQ(page->asked, QStringList({"voice_call", "transfer"}));

    // With this value the panel still offers 相册 but leaves out 红包.
    isLaunchProvider().set(1);
    click("常用语");
    ASSERT_TRUE(sees("暂无常用语"));
    click("发送消息...");
    EXPECT_EQ(page->panels, InputPanels{});
    click("更多功能");
    ASSERT_TRUE(sees("相册"));
    EXPECT_FALSE(isShown("红包"));

    callInProgressProvider().set(true);
    click("语音");
    ASSERT_TRUE(sees("通话中，无法发送语音消息"));
    callInProgressProvider().set(false);
    click("语音");
    EXPECT_EQ(page->panels, InputPanels{.isVoiceMode = true});
    ASSERT_TRUE(sees("按住说话"));
    click("表情");
    ASSERT_TRUE(sees("贴纸"));
    // Comparing the whole struct shows that opening the emoji panel also ended voice mode.
    EXPECT_EQ(page->panels, InputPanels{.isEmojiOpen = true});
}

TEST_F(InputBar, AScreenshotWaitsToBeSentUnlessItIsCancelled)
{
    open();
    // The picker is a top-level window and not a child of the main one. It is looked up anew each
    // time, as a kept pointer would dangle once it closes.
    const auto picker = []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<RegionPicker*>(window))
                return window;
        return nullptr;
    };
    click("截图");
    WAIT_FOR(picker());
    QTest::keyClick(picker(), Qt::Key_Escape);
    WAIT_FOR(!picker());

    click("截图");
    WAIT_FOR(picker());
    // Drags from the lower right to the upper left, so the region has to be normalised before it
    // is cut out; otherwise its width and height would be negative.
    QTest::mousePress(picker(), Qt::LeftButton, {}, {200, 150});
    QTest::mouseRelease(picker(), Qt::LeftButton, {}, {80, 60});
    ASSERT_TRUE(sees("截图已就绪，按 Enter 或点击发送即可发图"));
    click("发送");
    ASSERT_EQ(page->asked.size(), 1);
    EXPECT_FALSE(QImage(page->asked[0]).isNull());
    EXPECT_EQ(QImage(page->asked[0]).size(), QGuiApplication::clipboard()->image().size());
}

TEST_F(InputBar, TheMultiSelectBarActsOnlyOnASelection)
{
    launchSignedIn();
    QStringList asked;
    auto* bar =
        new ChatMultiSelectBar({.onForward = [&] { asked << "forward"; }, .onDelete = [&] { asked << "delete"; }});
    ToastUtil::navigatorKey()->push(pageLayer(Column{Stretch{}, bar}.toWidget()));
    settle();
    // Nothing is selected yet, so this click must do nothing. The final list would otherwise begin
    // with "delete".
    click("删除", 0);
    bar->setSelectedCount(2);
    ASSERT_TRUE(sees("已选择 2/50 项"));
    click("转发");
    EXPECT_EQ(asked, QStringList{"forward"});
}

} // namespace

} // namespace ondrel::test
