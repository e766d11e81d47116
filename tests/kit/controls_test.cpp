/*
 * Tests input rules and shared controls, from plain value checks to dialogs, menus and overlays in
 * a launched app window. The window tests open a control, act on it by its visible text, by
 * position or by key, and then read the result from a task, a callback or the control itself.
 * Dialog calls return a task at once, so the input is sent first and the task awaited after it.
 */
#include "core/common/password_validator.h"
#include "shared/kit/fields.h"
#include "shared/navigation/menu.h"
#include "shared/utils/decimal_text_input_formatter.h"
#include "shared/widgets/folder_header.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/setting_list_tile.h"
#include "support/app_test.h"

#include <QLineEdit>

namespace ondrel::test {
namespace {

using Controls = AppTest;

TEST(InputRules, APasswordNeedsItsLengthAndFourKindsOfCharacter)
{
    // Lengths from 8 to 20 are accepted, and the first and last entries sit on those bounds. A
    // space or a Chinese character serves as the fourth kind just as a punctuation mark does.
    for (const char* good : {"Abcdef1!", "Abcdef 1", "Abcdef1中", "Abcdefghijklmnopqr1!"})
        EXPECT_TRUE(PasswordValidator::isValid(good)) << good;
    // The first two have 7 and 21 characters; the other four each lack one kind: a capital, a
    // small letter, a symbol, a digit.
    for (const char* bad : {"Abcde1!", "Abcdefghijklmnopqrs1!", "abcdef1!", "ABCDEF1!", "Abcdefg!", "Abcdefg1"})
        EXPECT_FALSE(PasswordValidator::isValid(bad)) << bad;
}

TEST(InputRules, AFolderCountsOnlyWhatIsThere)
{
    EXPECT_EQ((FolderHeader{"", 0}.countText()), "");
    EXPECT_EQ((FolderHeader{"", 5, 0}.countText()), "5");
    EXPECT_EQ((FolderHeader{"", 0, 9}.countText()), "0/9");
}

TEST(SettingGroupCard, ASeparatorGoesOnlyBetweenShownRows)
{
    QWidgetList rows;
    for (const char* title : {"甲", "乙", "丙"})
        rows.append(new SettingListTile(title, [] {}));
    const SettingGroupCard card(rows);
    const auto separators = [&] {
        int shown = 0;
        // Whatever direct child is not a row counts as a separator. The card is never shown, so
        // isVisible() would be false for all of its children; isHidden() tells only what was
        // hidden explicitly.
        for (QWidget* child : card.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            shown += !rows.contains(child) && !child->isHidden();
        return shown;
    };
    // The same rows pass through all the cases, so the last one also checks that separators come
    // back after rows were hidden. With only the middle row hidden, the outer two share one
    // separator.
    const std::pair<QList<bool>, int> cases[] = {
        {{true, true, true}, 2},   {{true, false, true}, 1},  {{false, true, true}, 1},
        {{true, false, false}, 0}, {{false, false, true}, 0}, {{true, true, true}, 2},
    };
    for (const auto& [shown, expected] : cases) {
        for (int row = 0; row < rows.size(); ++row)
            rows[row]->setVisible(shown[row]);
        EXPECT_EQ(separators(), expected) << shown[0] << shown[1] << shown[2];
    }
}

TEST_F(Controls, AnAmountFieldKeepsOnlyAmounts)
{
    launch();
    auto* field = new TextField("金额");
    field->editor()->setValidator(new DecimalTextInputFormatter(field));
    showModal(nullptr, field, {.size = {300, 44}});
    // Typing ends in a valid amount whatever comes in: a full-width comma becomes a point, a
    // second point is dropped while its digit stays, decimals stop at two, and the whole part
    // stops at twelve digits.
    const std::pair<QString, QString> cases[] = {
        {".5", "0.5"}, {"1，5", "1.5"},  {"1.234", "1.23"}, {"1.2.3", "1.23"},
        {"007", "7"},  {"0.05", "0.05"}, {"0a", "0"},       {"1234567890123", "123456789012"},
    };
    for (const auto& [typed, kept] : cases) {
        fill("金额", typed);
        EXPECT_EQ(field->text(), kept);
    }
}

TEST_F(Controls, ATextAreaCountsAnEmojiAsOneCharacterOfItsLimit)
{
    launch();
    auto* area = new TextArea("内容", 2, 4, {.maxCharacters = 4});
    showModal(nullptr, area, {.size = {300, 120}});
    click("内容");
    type("ab😀cde");
    // The emoji takes two UTF-16 units in a QString, so this text has a length of five but counts
    // as four characters. A limit on the length would have cut off the c.
    EXPECT_EQ(area->text(), "ab😀c");
    area->setText("一二三四五六");
    EXPECT_EQ(area->text(), "一二三四");
}

TEST_F(Controls, AQuestionIsConfirmedRefusedOrDismissed)
{
    launch();
    // The answer is empty when the question goes away without a choice, as with Escape or the
    // click at (50, 600). The close button counts as a refusal and gives false.
    const std::pair<Action, std::optional<bool>> answers[] = {
        {[] { click("删除"); }, true},  {[] { press(Qt::Key_Return); }, true}, {[] { click("取消"); }, false},
        {[] { click("关闭"); }, false}, {[] { clickAt({50, 600}); }, {}},      {[] { press(Qt::Key_Escape); }, {}},
    };
    for (const auto& [act, expected] : answers) {
        const auto answer = ModalUtil::showConfirmDialog(nullptr, "提示", "真的吗？", "删除");
        act();
        EXPECT_EQ(await(answer), expected);
    }
}

TEST_F(Controls, AnInputIsLimitedAndTrimmed)
{
    launch();
    for (const int lines : {1, 4}) {
        const auto input = ModalUtil::showInputDialog(nullptr, "名称", "请输入", 6, " 群", lines);
        type("123456789");
        click("保存");
        // The limit works before the trimming: the initial space and 群 use two of the six places,
        // so four digits fit, and only then does the space go.
        EXPECT_EQ(await(input), "群1234");
    }
}

TEST_F(Controls, AMenuGoesWithItsOwnerAndRunsNothingAfterwards)
{
    launch();
    int chosen = 0;
    auto* owner = new QWidget(mainWindow());
    const QList<MenuItem> items{{"甲", {}, [&] { chosen = 1; }}, {"乙", {}, [&] { chosen = 2; }}};
    showMenu(owner, {990, 690}, items);
    // The menu is asked for close to the window's corner and has to be moved to fit inside.
    EXPECT_TRUE(mainWindow()->rect().contains(find("乙").area));
    // With no entry chosen yet, Up goes to the last one, so Return must run the second action.
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    WAIT_FOR(chosen == 2);

    showMenu(owner, {}, items);
    deleteNow(owner);
    ASSERT_TRUE(seesNo("甲"));
    // Still 2 from the first menu, so deleting the owner ran neither action.
    EXPECT_EQ(chosen, 2);
}

TEST_F(Controls, TheLoadingLayerBlocksEverythingUntilItsOwnScopeEnds)
{
    launch();
    std::optional<bool> asked;
    auto* tile = new AppSwitchTile("免打扰", false, [&](bool value) { asked = value; });
    showModal(nullptr, tile, {.size = {300, 50}});
    const QPoint place = find("免打扰").area.center();

    auto first = std::make_unique<LoadingOverlay>("登录中…");
    {
        const LoadingOverlay second("识别中…");
        // The overlays end out of order: dropping the older one may take away only its own text,
        // while the newer one keeps blocking clicks and Escape.
        first.reset();
        clickAt(place);
        press(Qt::Key_Escape);
        EXPECT_TRUE(isShown("识别中…") && !isShown("登录中…"));
        EXPECT_FALSE(asked);
    }
    click("免打扰");
    EXPECT_EQ(asked, true);
    // The switch only reports the value asked for and does not flip itself; its state stays as it
    // was until someone sets it.
    EXPECT_FALSE(tile->isChecked());
}

TEST_F(Controls, TheLoadingLayerShowsThePageBelowInTheThemeOfTheMoment)
{
    launchSignedIn();
    const auto shade = [] { return mainWindow()->grab().toImage().pixelColor(900, 650).lightness(); };
    const LoadingOverlay busy("登录中…");
    EXPECT_LT(shade(), 40);
    themeModeProvider().set(ThemeMode::Light);
    // The overlay stays open while the theme changes, so a copy of the page kept from its opening
    // would stay dark and this wait would fail.
    WAIT_FOR(shade() > 150);
}

TEST_F(Controls, TheKeypadGivesExactlySixDigits)
{
    launchSignedIn();
    const auto digits = PayPasswordDialog::show(mainWindow(), "¥8.80");
    // The first delete finds nothing to remove. The clicks then leave 1234 and add 0, giving
    // 12340; the typed 9 is the sixth digit and completes the entry, so the 7 and the Backspace
    // change nothing.
    for (const char* key : {"退格", "1", "2", "3", "4", "5", "退格", "0"})
        click(key);
    type("97");
    press(Qt::Key_Backspace);
    EXPECT_EQ(await(digits), "123409");

    const auto cancelled = PayPasswordDialog::show(mainWindow(), "¥8.80");
    click("关闭");
    EXPECT_FALSE(await(cancelled));

    showSetPayPasswordPrompt(mainWindow());
    click("去设置");
    EXPECT_EQ(location(), "/set_pay_password");
}

} // namespace
} // namespace ondrel::test
