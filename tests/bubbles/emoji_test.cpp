/*
 * Covers emoji from text to screen: splitting text into runs, the animation files, a single play,
 * the full-window festive effect, and the picker with its sticker tab. The fixture shows a widget
 * at the bottom of a narrow window, and the picker's two callbacks write to one list, `chosen`.
 * Sticker tests act through clicks and then look at the requests the simulated server received.
 * Faults are set on that server before the click that should meet them.
 */
#include "core/common/assets.h"
#include "core/media/lottie_animation.h"
#include "devserver/pictures.h"
#include "features/message/emoji/animated_emoji.h"
#include "features/message/emoji/emoji_picker.h"
#include "features/message/emoji/festive_effects.h"
#include "services/api/sticker_api_service.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"
#include "support/app_test.h"
#include "support/ui.h"

#include <QFile>

namespace ondrel::test {

namespace {

TEST(EmojiRuns, FindsNamedTokensAndCharactersAndKeepsTheRest)
{
    // Recognised emoji are written as their code in angle brackets, everything else as it stands.
    // In "#踩;##点赞;;" the second # and the last ; belong to no token and survive. The hand sign
    // without its variation selector stays text, and 蛋糕 turns into its character although that has
    // no animated entry.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"好#憨笑;😀呀", "好<1f600><1f600>呀"},
        {"#踩;##点赞;;", "<1f44e>#<1f44d>;"},
        {"#不存在;#;#憨笑", "#不存在;#;#憨笑"},
        {"✌️✌☕🏀", "<270c_fe0f>✌<2615>🏀"},
        {"#蛋糕;和🎂", "🎂和🎂"},
    };
    for (const auto& [text, expected] : cases) {
        QString found;
        for (const EmojiRun& run : splitEmojiRuns(text))
            found += run.emoji ? '<' + run.emoji->code + '>' : run.text;
        EXPECT_EQ(found, expected);
    }
}

TEST(EmojiAssets, EveryEmojiHasAnAnimationThatMoves)
{
    ASSERT_EQ(emojiTable().size(), 50);
    for (const Emoji& emoji : emojiTable()) {
        QFile file(resolveAsset(emoji.assetPath()));
        ASSERT_TRUE(file.open(QFile::ReadOnly)) << emoji.code.toStdString();
        const auto frames = openLottie(file.readAll(), {32, 32});
        // The first frame is taken here, so the loop starts at 1 and asks for the remaining
        // frameCount - 1 frames. More than half of the total must differ from it, which a file
        // that loads but hardly moves would fail.
        const QImage still = frames->next().image;
        int moved = 0;
        for (int frame = 1; frame < frames->frameCount(); ++frame)
            moved += frames->next().image != still;
        EXPECT_GT(moved, frames->frameCount() / 2) << emoji.code.toStdString();
    }
}

class EmojiTest : public AppTest {
protected:
    // The stretch pushes the content to the bottom edge, where the picker sits in a chat. Without
    // a transition the widget is in its final place from the start, so positions can be measured.
    void show(QWidget* content)
    {
        launchSignedIn(narrowWindow);
        ToastUtil::navigatorKey()->push(pageLayer(Column{Stretch{}, content}.toWidget(), {Transition::None}));
    }

    // Emoji arrive as their character and stickers by name, in the order of the clicks, so a test
    // can compare a mixed sequence in one go.
    QWidget* showPicker()
    {
        auto* picker = new ChatEmojiPicker(
            330, [this](const QString& character) { chosen.append(character); },
            [this](const Json& sticker) { chosen.append(sticker["name"].text()); });
        show(picker);
        return picker;
    }

    void collect(const QString& name)
    {
        await(StickerApiService::collect(Json(QJsonObject{{"name", name}, {"imageUrl", "none"}}).encode()));
    }

    static QString picture(const QString& name, QSize size)
    {
        const QString path = homeDir() + '/' + name;
        EXPECT_TRUE(devserver::paintLandscape(1, size).save(path));
        return path;
    }

    // Counts by object name, since the effect is a child of the main window and not of the picker
    // that triggered it.
    static qsizetype effectCount() { return mainWindow()->findChildren<QWidget*>("festiveEffect").size(); }

    QStringList chosen;
};

TEST_F(EmojiTest, AnEmojiPlaysOnceAndComesToRest)
{
    struct Host : QWidget {
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::white);
            // The widget and the key "one" tie this drawing to the playEmoji call below; both have
            // to match for the animation to appear in this host.
            paintEmoji(painter, rect(), *emojiNamed(u"翻滚"), this, "one");
        }
    };
    auto* host = sized(new Host, 24, 24);
    show(host);
    const auto look = [host] { return host->grab().toImage(); };
    // The white ground alone is all grey to QImage, so the first coloured pixel shows that the
    // emoji has been drawn. Taking the still earlier would capture an empty host.
    WAIT_FOR(!look().allGray());
    const QImage still = look();

    playEmoji(host, *emojiNamed(u"翻滚"), "one");
    // Both waits are needed in this order: the picture first has to leave the still, or the second
    // wait would pass before anything had played.
    WAIT_FOR(look() != still);
    WAIT_FOR(look() == still);
}

TEST_F(EmojiTest, ALoneFestiveEmojiPlaysOverTheChatAndLetsClicksThrough)
{
    QWidget* picker = showPicker();
    // None of these may start an effect: two emoji, an emoji beside text, one that is not festive,
    // and nothing at all. The surrounding blanks in the later call do not count as text.
    for (const char* text : {"🎉🎉", "好🎉", "😀", ""})
        GiftEffectManager::checkAndTrigger(picker, text);
    EXPECT_EQ(effectCount(), 0);

    GiftEffectManager::checkAndTrigger(picker, " 🎉\n");
    // The effect may finish and be deleted while the test runs, so the pointer has to turn null by
    // itself. The check of its area below passes in that case.
    const QPointer effect = mainWindow()->findChild<QWidget*>("festiveEffect");
    WAIT_FOR(effect && effect->isVisible());
    const QPoint place = find("憨笑").area.center();
    EXPECT_TRUE(!effect || effect->geometry().contains(place));
    clickAt(place);
    EXPECT_EQ(chosen, QStringList{"😀"});

    // An animation that cannot be found must not leave its overlay behind. The count reaches zero
    // when this one and the earlier effect are both gone.
    GiftEffectManager::show(picker, "assets/emojis/missing.json");
    WAIT_FOR(effectCount() == 0);
}

TEST_F(EmojiTest, StickersLoadPageByPageOnceTheirTabIsOpened)
{
    QWidget* picker = showPicker();
    // With 33 stickers the list takes two requests. The newest, 第33张, is on the first page, and
    // 第1张 appears after scrolling has fetched the second.
    for (int i = 1; i <= 33; ++i)
        collect(QString("第%1张").arg(i));
    EXPECT_EQ(server.lastRequest("/user/sticker/collect").body["content"].decoded()["stickerSource"].text(), "USER");
    EXPECT_THROW(await(StickerApiService::collect("[]")), Error);
    click("胜利");
    EXPECT_EQ(server.requestCount("/user/sticker/list"), 0);

    click("贴纸");
    click("第33张");
    EXPECT_EQ(chosen, (QStringList{"✌️", "第33张"}));
    EXPECT_FALSE(isShown("胜利"));
    const auto scrollDown = [&] { wheel(picker->mapTo(mainWindow(), picker->rect().center()), -3); };
    // The comma expression scrolls again on each check, because the end of the list moves down
    // when the next page arrives. The scroll after it shows that a finished list asks for no third
    // page.
    WAIT_FOR((scrollDown(), isShown("第1张")));
    scrollDown();
    EXPECT_EQ(server.requestCount("/user/sticker/list"), 2);
}

TEST_F(EmojiTest, AStickerIsAddedPreviewedSentAndDeleted)
{
    showPicker();
    click("贴纸");
    click("添加表情");
    chooseFiles({picture("large.jpg", {600, 400})});
    ASSERT_TRUE(sees("添加成功"));
    // The 600 by 400 JPEG goes up as PNG, while the 120 by 80 one in the next test stays JPEG. The
    // size saved is still that of the chosen picture.
    EXPECT_TRUE(server.lastRequest("/image/upload").rawBody.contains("\x89PNG"));
    const Json saved = server.lastRequest("/user/sticker/save").body;
    EXPECT_EQ(QSize(saved["width"].integer(), saved["height"].integer()), QSize(600, 400));

    rightClick("自定义表情");
    click("发送");
    EXPECT_EQ(chosen, QStringList{"自定义表情"});
    ASSERT_TRUE(seesNo("发送"));

    const auto removeIt = [] {
        rightClick("自定义表情");
        click("删除");
        // The menu item and the dialog's button share one label. Waiting for the question makes
        // sure that the second click meets the dialog.
        ASSERT_TRUE(sees("确定要删除这个自定义表情吗？"));
        click("删除");
    };
    server.faults().fail("/user/sticker/delete", "不行", 500, 1);
    removeIt();
    ASSERT_TRUE(sees("删除失败: 不行"));
    removeIt();
    ASSERT_TRUE(sees("删除成功"));
    EXPECT_FALSE(isShown("自定义表情"));
}

TEST_F(EmojiTest, AFailedAdditionSavesNothingAndCanBeTriedAgain)
{
    showPicker();
    click("贴纸");
    const auto add = [path = picture("small.jpg", {120, 80})] {
        click("添加表情");
        chooseFiles({path});
    };
    // The upload succeeds but carries no address, once. That must stop the addition before the
    // save request, or a sticker without a picture would be stored.
    server.faults().answer("/image/upload", QJsonObject(), 1);
    add();
    ASSERT_TRUE(sees("上传失败，未获取到图片链接"));
    EXPECT_TRUE(server.lastRequest("/image/upload").rawBody.contains("JFIF"));
    EXPECT_EQ(server.requestCount("/user/sticker/save"), 0);

    server.faults().fail("/user/sticker/save", "已满");
    add();
    ASSERT_TRUE(sees("添加表情失败: 已满"));
}

} // namespace

} // namespace ondrel::test
