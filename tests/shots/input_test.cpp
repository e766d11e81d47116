/*
 * Takes pictures of the message input bar on a page of its own: its panels, a quote with a phrase,
 * pasted pictures and the choice of members to mention. The states build on each other in one bar,
 * so the order of steps shows in the later pictures.
 */
#include "devserver/pictures.h"
#include "features/message/input/chat_at_selector_dialog.h"
#include "features/message/input/chat_multi_select_bar.h"
#include "shots/shots.h"
#include "support/input_bar_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>

namespace ondrel::test {

TEST_P(Shots, Input)
{
    launchSignedIn(GetParam());
    InputBarPage page(true);
    // The narrow layout opens these panels from buttons, one replacing another.
    if (GetParam() == narrowWindow) {
        click("语音");
        shot("input-voice");
        click("表情");
        shot("input-emoji");
        click("更多功能");
    }
    shot("input-empty");

    page.bar->setQuote({"苏晚", "到家了吗？今天的晚霞特别美"});
    click("常用语");
    click("辛苦啦，谢谢！");
    shot("input-phrases");

    click("返回");
    for (int variant : {1, 2}) {
        // Each paste takes what the clipboard holds then, so the two pictures are set and pasted
        // in turn; the notice counts 1 for each.
        QGuiApplication::clipboard()->setImage(devserver::paintLandscape(variant, {400, 300}));
        press(Qt::CTRL | Qt::Key_V);
    }
    ASSERT_TRUE(sees("已粘贴 1 张图片"));
    auto* selecting = new ChatMultiSelectBar({});
    selecting->setSelectedCount(2);
    // The layout gives the new bar a parent, which then owns it.
    page.bar->parentWidget()->layout()->addWidget(selecting);
    shot("input-pictures");
    // The next picture is of the selector, not of whether the toast has gone yet.
    ASSERT_TRUE(seesNo("已粘贴 1 张图片"));

    ChatAtSelectorDialog::show(
        page.bar, {{.memberUserId = "1", .showNickName = "苏晚"}, {.memberUserId = "2", .showNickName = "陆远"}}, {"2"},
        true);
    shot("input-mentions");
}

} // namespace ondrel::test
