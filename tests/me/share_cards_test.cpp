/*
 * Saves the QR, download and invite cards from the running app as picture files and decodes them
 * again, which proves that the link survives the drawing. The fixture prepares the account and the
 * download address before the launch and clears the environment afterwards. In a wide window a
 * card is saved through the file dialog, in a narrow one it goes to the Pictures folder, where the
 * tests look it up by its name prefix. The rule tests at the end check the contents of the cards
 * without a window.
 */
#include "core/media/qr_code.h"
#include "core/network/app_env.h"
#include "devserver/files.h"
#include "features/profile/cards/card_rules.h"
#include "kit/picture_samples.h"
#include "services/account/account_providers.h"
#include "shared/providers/shell_providers.h"
#include "shared/utils/card_picture_saver.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/images/qr_card.h"
#include "support/world_test.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QStandardPaths>

namespace ondrel::test {
namespace {

// Serves as the app's setting and as the expected value, so the two cannot drift apart.
constexpr char downloadPage[] = "https://ondrel.example/download";

// Gives the account a premium number that differs from its user id, so a card that mixes up the
// two is found out.
class ShareCards : public WorldTest {
protected:
    ShareCards()
    {
        QJsonObject& mine = server.accounts().at(me).profile;
        mine["nickName"] = "林一舟";
        mine["beautifulMark"] = "888666";
        mine["isBfType"] = "1";
        mine["memberLevel"] = 2;
        // Both level keys are set to different values; the expected LV.6 shows that userLevel goes
        // before level.
        mine["userLevel"] = 6;
        mine["level"] = 3;
        mine["inviteCode"] = "K7Q2MX";
        qputenv("ONDREL_DOWNLOAD_PAGE_URL", downloadPage);
    }
    // Runs after a failed assertion too, so neither setting reaches the next test of the same
    // process.
    ~ShareCards() override
    {
        qunsetenv("ONDREL_DOWNLOAD_PAGE_URL");
        qunsetenv("ONDREL_DENY");
    }

    // Finds pictures by the start of their name, since the rest is made up at the time of saving.
    // A missing folder gives an empty list, which suits a caller that waits for the first file.
    static QStringList saved(const QString& prefix)
    {
        const QDir album(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        QStringList paths;
        for (const QString& name : album.entryList({prefix + "*"}))
            paths.append(album.filePath(name));
        return paths;
    }

    // A picture without a readable code gives an empty string, so the comparison fails with a
    // message instead of reading an empty optional.
    static QString decoded(const QString& path) { return await(QrCode::decodeFile(path)).value_or(QString()); }

    /// The save dialog's title and the name it proposes.
    static std::pair<QString, QString> saveDialog()
    {
        QFileDialog* dialog = nullptr;
        // The dialog opens some time after the click, so it is polled for. Another kind of modal
        // widget casts to null and the wait goes on; when it runs out, two empty strings come
        // back.
        if (!eventually([&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }))
            return {};
        // Looks up the name field of Qt's own dialog by its object name; a native dialog has no
        // such child.
        return {dialog->windowTitle(), dialog->findChild<QLineEdit*>("fileNameEdit")->text()};
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    const QString ownLink = AppEnv::qrLinkUrl() + "/?scan=true&userId=" + QString::number(me);
};

TEST_F(ShareCards, TheQrCardSavesThroughTheDialogAndTheScannerReadsTheSavedPicture)
{
    // The later checks compare with ownLink, so its own form is checked first; an empty base
    // address would otherwise go unnoticed.
    EXPECT_TRUE(ownLink.startsWith("http://") && ownLink.contains(":8888/?scan=true&userId=")) << ownLink.toStdString();
    // A GIF frame, red and then blue, which covers the whole badge.
    server.accounts().at(me).profile["avatarAccessory"] = devserver::publish(server, "frame.gif", blinkingGif());
    launchSynced();
    click("我的");
    click("我的二维码");
    ASSERT_TRUE(sees("ID:  888666"));
    // It lets the pointer through.
    const QList<Spot> frames = findAll("头像框");
    ASSERT_EQ(frames.size(), 1);
    auto* frame = dynamic_cast<ImageView*>(frames[0].widget);
    ASSERT_TRUE(frame);
    // The picture loads in the background, and the frame's colour is looked for in the saved card
    // below.
    WAIT_FOR(frame->state() == ImageState::Shown);
    EXPECT_EQ(selectedMeMenuRouteProvider().get(), "/my_qr_code");
    EXPECT_TRUE(isShown("林一舟") && isShown("LV.6") && isShown("打开OndrelAPP，扫码添加翎友"));

    // The premium number is shown and copied, the link still carries the user id.
    click("复制ID");
    ASSERT_TRUE(sees("ID已复制"));
    EXPECT_EQ(clipboard(), "888666");
    click("分享");
    ASSERT_TRUE(sees("分享链接已复制"));
    EXPECT_EQ(clipboard(), ownLink);

    click("保存");
    const auto [title, proposed] = saveDialog();
    EXPECT_EQ(title, "选择保存位置");
    EXPECT_TRUE(proposed.startsWith("ondrel_qrcode_") && proposed.endsWith(".png")) << proposed.toStdString();
    // Choosing nothing cancels the dialog. The button being enabled again marks the end of that
    // attempt, and only then does the absence of a success message mean anything.
    chooseFiles({});
    WAIT_FOR(find("保存").widget->isEnabled());
    EXPECT_TRUE(seesNo("二维码已成功保存"));

    const QString chosen = homeDir() + "/card.png";
    click("保存");
    chooseFiles({chosen});
    ASSERT_TRUE(sees("二维码已成功保存"));
    // The copy is laid out from the window, not from the pane, at three pixels a point.
    const QImage picture(chosen);
    // At three pixels a point this is a card of 1000 by 550 points.
    EXPECT_EQ(picture.size(), QSize(3000, 1650));
    EXPECT_EQ(decoded(chosen), ownLink);
    // Half of 3000 is the middle across, and half the badge size times three is the middle of the
    // badge at the top. Either colour will do, since the moving frame may be caught in either
    // state.
    const QColor badge = picture.pixelColor(1500, 3 * QrCardFrame::badgeSize / 2);
    EXPECT_TRUE(badge == Qt::red || badge == Qt::blue) << badge.name().toStdString();

    // The card is the pane's first page: its back arrow empties the pane.
    click("返回");
    WAIT_FOR(!selectedMeMenuRouteProvider().get());

    // Closes the circle: the app's own scanner reads the saved file and opens the profile named in
    // its link.
    routerProvider().push("/scan_qr");
    click("相册导入");
    chooseFiles({chosen});
    WAIT_FOR(location() == "/user_profile");
    EXPECT_EQ(routerProvider().location().query()["id"].text(), QString::number(me));
}

TEST_F(ShareCards, ANarrowWindowAsksForThePhotoLibraryAndSavesTheDownloadCardOnce)
{
    launchSynced(narrowWindow);
    click("我的");
    click("APP下载");
    ASSERT_TRUE(sees("安全便捷的即时通讯软件") && sees("扫描下载APP"));
    click("分享");
    ASSERT_TRUE(sees("下载链接已复制"));
    EXPECT_EQ(clipboard(), downloadPage);

    // Set while the app is running, so the permission has to be looked up at the time of saving.
    qputenv("ONDREL_DENY", "photos");
    click("保存");
    ASSERT_TRUE(sees("没有保存图片的权限，请在设置中开启"));
    qunsetenv("ONDREL_DENY");

    // The spot is taken once and clicked twice, because the second click must land there whatever
    // state the first has put the button in.
    const QPoint save = find("保存").area.center();
    clickAt(save);
    clickAt(save);
    ASSERT_TRUE(sees("二维码已保存至相册"));
    WAIT_FOR(saved("ondrel_download_qr_").size() == 1);
    // One file is there already; the wait gives a second save time to show up before the files are
    // counted again.
    settle();
    ASSERT_EQ(saved("ondrel_download_qr_").size(), 1);
    const QString picture = saved("ondrel_download_qr_")[0];
    // Reads the size from the file: three pixels for each point of the window's width, and of its
    // height less 150.
    EXPECT_EQ(QImageReader(picture).size(), QSize(3 * narrowWindow.width(), 3 * (narrowWindow.height() - 150)));
    EXPECT_EQ(decoded(picture), downloadPage);

    click("返回");
    WAIT_FOR(location() == "/");
    click("我的二维码");
    ASSERT_TRUE(sees("ID:  888666"));
    click("返回");
    WAIT_FOR(location() == "/");
}

TEST_F(ShareCards, TheInviteCardCopiesItsCodeAndSavesThoughItCloses)
{
    launchSynced(narrowWindow);
    routerProvider().push("/ondrel_invite");
    click("打开邀请码");
    ASSERT_TRUE(sees("K7Q2MX"));
    click("复制邀请码");
    ASSERT_TRUE(sees("邀请码已复制"));
    EXPECT_EQ(clipboard(), "K7Q2MX");
    click("分享");
    ASSERT_TRUE(sees("分享内容已复制到剪贴板"));
    EXPECT_EQ(clipboard(), inviteShareText("K7Q2MX", downloadPage));
    click("复制链接");
    ASSERT_TRUE(sees("邀请链接已复制"));
    EXPECT_EQ(clipboard(), downloadPage);

    // A profile without a code redraws the card at once.
    QJsonObject profile = rawUserProfileProvider().get().object();
    // Works on a copy, so the card can change only when the provider is set to the new profile.
    profile.remove("inviteCode");
    rawUserProfileProvider().set(Json(profile));
    ASSERT_TRUE(sees("请重新登录获取"));
    click("复制邀请码");
    WAIT_FOR(clipboard() == "请重新登录获取");

    click("保存");
    // Closes the card right after the click, so the save has to finish without the page that
    // started it.
    routerProvider().pop();
    ASSERT_TRUE(sees("邀请码已保存至相册"));
    WAIT_FOR(saved("ondrel_invitecode_").size() == 1);
    // The picture carries the download address and not the invite code, so it stays readable for a
    // profile without one.
    EXPECT_EQ(decoded(saved("ondrel_invitecode_")[0]), downloadPage);
    EXPECT_EQ(location(), "/ondrel_invite");
}

TEST_F(ShareCards, AFailedSaveTellsWhichStepFailed)
{
    launchSynced();
    click("我的");
    click("我的二维码");
    ASSERT_TRUE(sees("ID:  888666"));

    // A folder that is a file cannot be written.
    const QString blocked = homeDir() + "/blocked";
    // The temporary closes at once and leaves an empty file, which blocks the path below from
    // being a folder.
    QFile(blocked).open(QIODevice::WriteOnly);
    click("保存");
    chooseFiles({blocked + "/card.png"});
    ASSERT_TRUE(sees("保存失败: *"));
    const QStringList told = shownTexts().filter("保存失败: ");
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(told[0].contains("Exception") || told[0].contains("未知错误")) << told[0].toStdString();
    // The old message has to be gone first, because the next failure begins with the same words.
    ASSERT_TRUE(seesNo("保存失败: *"));

    // A picture that cannot be made.
    QObject owner;
    // The saver gets its picture from a widget built by the function it is given; one of size 0 by
    // 0 yields no image and leads to the conversion error.
    auto* saver = new CardSaver(&owner, {"ondrel_empty_", "已保存"}, [] {
        auto* empty = new QWidget;
        empty->resize(0, 0);
        return empty;
    });
    saver->save();
    ASSERT_TRUE(sees("保存失败: Exception: 图片格式转换失败"));
}

TEST_F(ShareCards, OnTheDesktopTheInviteCardOpensAndClosesInThePane)
{
    launchSynced();
    click("我的");
    // Selects the route directly, as a menu entry would. Going back must then close the card alone
    // and leave this page in the pane.
    selectedMeMenuRouteProvider().set("/ondrel_invite");
    click("打开邀请码");
    ASSERT_TRUE(sees("K7Q2MX"));
    click("返回");
    ASSERT_TRUE(seesNo("K7Q2MX"));
    EXPECT_TRUE(isShown("邀请记录"));
    EXPECT_EQ(selectedMeMenuRouteProvider().get(), "/ondrel_invite");
}

// The avatar is fixed, so the expected cards can name it; a user without the third argument has no
// premium number.
UserEntity userOf(QString userId, QString nickname, std::optional<QString> beautifulMark = {}, int gender = 0)
{
    UserEntity user;
    user.userId = std::move(userId);
    user.nickname = std::move(nickname);
    user.avatar = "https://cdn.example/a.png";
    user.beautifulMark = std::move(beautifulMark);
    user.gender = gender;
    return user;
}

TEST(ShareCardRules, ThePersonalCardReadsTheProfileBeforeTheUser)
{
    struct Case {
        const char* what;
        QJsonObject raw;
        std::optional<UserEntity> user;
        PersonalCard expected;
    };
    const QString avatar = "https://cdn.example/a.png";
    // An expected card reads: name, avatar, premium flag and member level, then user id, shown
    // number, frame and level. In "the profile first" the numeric mark 6666 beats the user's
    // "8888", and userLevel 9 beats level 2. In "odd values" the empty name falls back to the
    // user's, the unreadable member level becomes 0, and level "4" is used because userLevel is
    // missing.
    const Case cases[] = {
        {"nobody", {}, std::nullopt, {{"Ondrel用户", {}, false, 0}, {}, {}, {}, 1}},
        {"a plain user", {}, userOf("7", "小林"), {{"小林", avatar, false, 0}, "7", "7", {}, 1}},
        {"the user's premium number",
         {},
         userOf("7", "小林", "8888"),
         {{"小林", avatar, false, 0}, "7", "8888", {}, 1}},
        {"the profile first",
         {{"nickname", "林"},
          {"beautifulMark", 6666},
          {"isBfType", 1},
          {"memberLevel", "3"},
          {"userLevel", 9},
          {"level", 2},
          {"headImageAccessory", "assets/images/frame.png"}},
         userOf("7", "小林", "8888"),
         {{"林", avatar, true, 3}, "7", "6666", "assets/images/frame.png", 9}},
        {"odd values",
         {{"nickName", ""}, {"isBfType", "TRUE"}, {"memberLevel", "金"}, {"level", "4"}, {"accessory", "http://f"}},
         userOf("7", "小林"),
         {{"小林", avatar, true, 0}, "7", "7", "http://f", 4}},
        {"no premium",
         {{"isBfType", "2"}, {"userLevel", "x"}},
         std::nullopt,
         {{"Ondrel用户", {}, false, 0}, {}, {}, {}, 1}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(personalCardOf(OwnProfile::fromJson(test.raw), test.user), test.expected) << test.what;

    EXPECT_EQ(personalQrLink("http://10.0.0.2:8888", "7"), "http://10.0.0.2:8888/?scan=true&userId=7");
    EXPECT_EQ(personalQrLink("http://10.0.0.2:8888", ""), "http://10.0.0.2:8888/?scan=true&userId=");
    // Without a base address there is no link at all, whereas a missing user id still leaves one
    // with an empty parameter.
    EXPECT_EQ(personalQrLink("", "7"), "");
}

// The limit is 40 UTF-16 units, but the cut moves back to the end of a whole character.
TEST(ShareCardRules, ALongNameIsCutWhereACharacterEnds)
{
    // Leaves room for a single unit: an emoji takes two, and an "e" with two accents takes three,
    // so both are dropped whole. With the emoji in front, 2 and 38 letters make exactly 40.
    const QString a39(39, 'a');
    const auto shown = [](const QString& name) {
        return cardOwnerOf(OwnProfile::fromJson(QJsonObject{{"nickName", name}}), {}).name;
    };
    const std::pair<QString, QString> cases[] = {
        {QString(40, 'a'), QString(40, 'a')},
        {QString(50, 'a'), QString(40, 'a')},
        {a39 + "😀😀", a39},
        {a39 + "e\u0301\u0301x", a39},
        {"😀" + QString(45, 'b'), "😀" + QString(38, 'b')},
        // One character longer than the limit is cut between its code points.
        {"a" + QString(60, QChar(0x0301)), "a" + QString(39, QChar(0x0301))},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(shown(name), expected) << name.toStdString();
}

TEST(ShareCardRules, TheInviteCardStandsInForAMissingCodeAndOnlyOneIsMale)
{
    const auto code = [](const QJsonObject& raw) { return inviteCardOf(OwnProfile::fromJson(raw), std::nullopt).code; };
    EXPECT_EQ(code({{"inviteCode", "AB12"}}), "AB12");
    EXPECT_EQ(code({{"inviteCode", 4096}}), "4096");
    EXPECT_EQ(code({{"inviteCode", ""}}), "请重新登录获取");
    EXPECT_EQ(code({}), "请重新登录获取");

    // The value 2 is tested as well, so a check for "not zero" would fail here.
    for (const auto& [gender, male] : {std::pair{0, false}, {1, true}, {2, false}})
        EXPECT_EQ(inviteCardOf(OwnProfile(), userOf("7", "小林", {}, gender)).isMale, male) << gender;
    EXPECT_FALSE(inviteCardOf(OwnProfile(), std::nullopt).isMale);

    // Compares the complete text, down to the space before the line break, since the window test
    // builds its expectation with the same function.
    EXPECT_EQ(inviteShareText("AB12", downloadPage),
              "我在Ondrel等你，快来和我一起聊天吧！我的邀请码是: AB12 \n下载注册链接: https://ondrel.example/download");
}

} // namespace
} // namespace ondrel::test
