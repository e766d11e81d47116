/*
 * Tests the settings screens from the inside out: first the pure rules for font sizes and device
 * cards, then the development server's device store, then whole pages driven by clicks. The page
 * tests act on visible texts and compare three places: the window, the last request that reached
 * the server, and the entry in secure storage. Server faults are set up before the click that
 * should meet them, and restarts show which values were really stored. ASSERT guards a step that
 * the following ones depend on.
 */
#include "core/network/secure_storage_helper.h"
#include "devserver/devices.h"
#include "features/settings/general/device_rules.h"
#include "features/settings/general/font_size_pieces.h"
#include "features/settings/general/font_size_rules.h"
#include "services/feedback/feedback_util.h"
#include "services/settings/font_scale.h"
#include "shared/kit/surface.h"
#include "shared/theme/theme.h"
#include "support/world_test.h"

#include <QDateTime>

#include <cmath>

namespace ondrel::test {
namespace {

// Both the dialog that switches the reply on and the one that edits it are addressed by this hint,
// so a change of its wording breaks each fill and textOf below.
const QString replyHint = "请输入处于忙碌状态时的自动回复内容...";

TEST(FontSizeRules, OpenAtTheStepOfAnyFactorAndStoreOnlyFiveTexts)
{
    // The expected step is not the nearest one: 0.95 and 1.05 both open at step 3, while exactly
    // 1.0 opens at step 2. The table fits upper bounds tried in turn, with 1.0 matched on its own.
    // NAN fails every comparison and so ends at the last step, 4.
    const std::pair<double, int> opens[] = {{1.0, 2}, {1.15, 3}, {0.95, 3}, {1.05, 3}, {2.5, 4},
                                            {0.5, 0}, {0.8, 0},  {0.85, 1}, {0.9, 1},  {NAN, 4}};
    for (const auto& [scale, step] : opens)
        EXPECT_EQ(FontSizeRules::stepOf(scale), step) << scale;
    // The index in both lists is the step, so their order has to follow scaleOf: step 0 is stored
    // as "0.8" and labelled 极小.
    const QStringList stored{"0.8", "0.9", "1.0", "1.15", "1.3"};
    const QStringList labels{"极小", "小", "标准", "大", "特大"};
    for (int step = 0; step < FontSizeRules::stepCount; ++step) {
        EXPECT_EQ(FontScale::textOf(FontSizeRules::scaleOf(step)), stored[step]);
        EXPECT_EQ(FontSizeRules::labelOf(step), labels[step]);
        // Each step's own factor must open at that step again, or confirming the page without
        // moving the slider would change the size.
        EXPECT_EQ(FontSizeRules::stepOf(FontSizeRules::scaleOf(step)), step);
    }
    // Steps outside 0 to 4 fall back to the standard size instead of the nearest end: 7 gives 1.0,
    // not 1.3.
    EXPECT_EQ(FontSizeRules::scaleOf(7), 1.0);
    EXPECT_EQ(FontSizeRules::labelOf(-1), "标准");

    // A whole factor keeps one decimal in its text, so 2 becomes "2.0", while 0.95 keeps both of
    // its digits.
    EXPECT_EQ(FontScale::textOf(2), "2.0");
    EXPECT_EQ(FontScale::textOf(0.95), "0.95");
    // Missing text, words and "nan" all read as 1.0. A readable number passes as it is, even
    // beyond the largest step: "2.5" stays 2.5, and only stepOf brings it down to a stop.
    for (const auto& [text, scale] : {std::pair<std::optional<QString>, double>{std::nullopt, 1.0},
                                      {"abc", 1.0},
                                      {"", 1.0},
                                      {"nan", 1.0},
                                      {"1.15", 1.15},
                                      {"2.5", 2.5},
                                      {"1", 1.0}})
        EXPECT_EQ(FontScale::parse(text), scale) << text.value_or("none").toStdString();
}

TEST(DeviceRules, ReadEveryRecordWhateverItHolds)
{
    // Names that hold several keywords pin the order of the checks: "iPad mac" is a tablet
    // although it also contains "mac", and "macOS 14" gets the desktop icon while "Apple Mac" gets
    // the laptop. A name that matches nothing, such as "Pixel 8", ends at phone_android.
    const std::pair<const char*, const char*> icons[] = {
        {"iPad mac", "tablet_mac"},      {"Apple Mac", "laptop_mac"},
        {"iPhone 15", "phone_iphone"},   {"macOS 14", "desktop_windows"},
        {"Linux PC", "desktop_windows"}, {"Web Browser", "language"},
        {"Pixel 8", "phone_android"},    {"", "phone_android"}};
    for (const auto& [name, icon] : icons)
        EXPECT_EQ(DeviceRules::iconOf(name), icon) << name;

    // Built in local time, so the expected text holds in whatever time zone the test runs.
    const QDateTime instant(QDate(2024, 3, 5), QTime(7, 8, 9));
    const auto timeText = [](const QJsonValue& value) { return DeviceRules::timeText(value); };
    // The same instant is given as seconds, about 1.7e9, and as milliseconds, about 1.7e12.
    // timeText has to tell the units apart by size alone, and it drops the 9 seconds in both
    // cases.
    EXPECT_EQ(timeText(double(instant.toSecsSinceEpoch())), "2024-03-05 07:08");
    EXPECT_EQ(timeText(double(instant.toMSecsSinceEpoch())), "2024-03-05 07:08");
    // Text keeps its own digits: the fraction and the Z are cut, the seconds stay, and nothing is
    // shifted to local time.
    EXPECT_EQ(timeText("2024-03-05T07:08:09.123Z"), "2024-03-05 07:08:09");
    EXPECT_EQ(timeText("昨天"), "昨天");
    // Missing hours and minutes count as zero. Without a month and a day there is no date to
    // build, so the object is shown as its compact JSON.
    EXPECT_EQ(timeText(QJsonObject{{"year", 2024}, {"monthValue", 3}, {"dayOfMonth", 5}}), "2024-03-05 00:00");
    EXPECT_EQ(timeText(QJsonObject{{"year", 2024}}), R"({"year":2024})");
    EXPECT_EQ(timeText(QJsonValue()), "未知时间");
    // Only the year is compared, because the day and hour of that last date depend on the local
    // time zone.
    EXPECT_TRUE(timeText(1e300).startsWith("275760-")) << "a number out of range is the last date there is";

    const QString own = "0f3c2a1e-9b7d-4c6a-8e5f-1a2b3c4d5e6f";
    const DeviceCard mine = DeviceRules::cardOf(
        QJsonObject{{"id", 7}, {"deviceBrand", "macOS"}, {"deviceCode", own}, {"isTrust", true}}, own);
    // The numeric id 7 becomes the text "7", and the 36-character code is cut to its first and
    // last six characters. With no login time and no address, the card keeps two lines: the time
    // reads 未知时间 and the address line is left out.
    EXPECT_EQ(mine, (DeviceCard{.title = "macOS",
                                .icon = "desktop_windows",
                                .thisDevice = true,
                                .lines = {"设备编码: 0f3c2a...4d5e6f", "最后登录: 未知时间"},
                                .id = "7"}));

    // Only a JSON true counts as trust; 1 and "true" do not. This is stricter than the privacy
    // flags of the profile, which accept both a 1 and a "TRUE".
    const auto trusted = [&](const QJsonValue& isTrust) {
        return DeviceRules::cardOf(QJsonObject{{"deviceCode", "C9F0F895FB98AB91"}, {"isTrust", isTrust}}, own).trusted;
    };
    EXPECT_TRUE(trusted(true));
    EXPECT_FALSE(trusted(1));
    EXPECT_FALSE(trusted("true"));

    // A null lastLoginTime gives way to createTime, whose text is shown unchanged. The
    // 16-character code is short enough to appear whole.
    const DeviceCard other = DeviceRules::cardOf(QJsonObject{{"deviceBrand", ""},
                                                             {"deviceCode", "C9F0F895FB98AB91"},
                                                             {"lastLoginTime", QJsonValue()},
                                                             {"createTime", "2024-06-18 08:30"},
                                                             {"lastLoginIp", "10.0.0.2"}},
                                                 own);
    EXPECT_EQ(other.title, "未知设备");
    EXPECT_EQ(other.id, "");
    EXPECT_EQ(other.lines,
              QStringList({"设备编码: C9F0F895FB98AB91", "最后登录: 2024-06-18 08:30", "登录IP: 10.0.0.2"}));
    EXPECT_FALSE(DeviceRules::cardOf(QJsonObject{{"deviceCode", ""}}, "").thisDevice);

    EXPECT_EQ(DeviceRules::removalQuestion(QJsonObject{{"deviceBrand", "iPad"}}),
              "确定要移除「iPad」吗？移除后该设备将需要重新登录验证。");
    // Without a brand the question still reads as a sentence, with 此设备 between the quotes.
    EXPECT_EQ(DeviceRules::removalQuestion(QJsonObject{}), "确定要移除「此设备」吗？移除后该设备将需要重新登录验证。");
}

TEST(DeviceRecords, AreKeptPerAccountAndBroughtUpToDateBySignIn)
{
    devserver::Server server;
    auto& devices = server.state<devserver::Devices>();
    const QJsonObject laptop{{"deviceCode", "abc"}, {"deviceBrand", "Linux Device"}};
    // The code identifies a record within an account: "abc", "def", "abc" leaves two records, with
    // "abc" moved to the front. A sign-in without a code succeeds but leaves no record.
    devices.signedIn(server, 10001, laptop);
    devices.signedIn(server, 10001, QJsonObject{{"deviceCode", "def"}, {"deviceBrand", "Pixel"}});
    devices.signedIn(server, 10001, laptop);
    devices.signedIn(server, 10002, QJsonObject{{"deviceBrand", "no code"}});
    const QJsonArray mine = devices.records[10001];
    ASSERT_EQ(mine.size(), 2);
    EXPECT_EQ(mine[0]["deviceCode"], "abc") << "signed in again, it is the newest and keeps its record";
    EXPECT_EQ(devices.records[10002].size(), 0);

    // A fresh store is filled only from the saved form, and whole arrays are compared, so the
    // order of the records has to survive as well as their fields.
    devserver::Devices restarted;
    restarted.load(Json(devices.save()));
    EXPECT_EQ(restarted.records[10001], mine);
}

// Drives the settings pages as the account me. Tests plant values in that account's server-side
// profile before launch, or read from it what a request has stored.
class SettingsPageTest : public WorldTest {
protected:
    // A failed ASSERT in here returns from this helper only: the failure is recorded, but the
    // calling test goes on.
    void openSettings()
    {
        click("我的");
        click("设置");
        ASSERT_TRUE(sees("开启自动回复"));
    }

    /// The body of the newest update, which must have gone plain.
    QJsonObject sentSetting()
    {
        // Only the latest request is at hand, so callers read it after the change they check and
        // before the next one.
        const devserver::Request sent = server.lastRequest("/user/updateUserSetting");
        EXPECT_FALSE(sent.wasEnciphered);
        return sent.body.object();
    }

    // A reference, not a copy: it is bound once the base class has built the server, so writes
    // reach what the server hands out and reads see what it has stored since.
    QJsonObject& mine = server.accounts().at(me).profile;
};

TEST_F(SettingsPageTest, ThemeTextSizeAndTheDeviceSwitchesApplyAtOnceAndSurviveARestart)
{
    launchSynced();
    // The friend list is painted.
    click("翎友");
    const QString peerName = server.accounts().at(peer).nickName();
    // The row height at the standard size, taken before any change, is the yardstick for the
    // larger text later on.
    const int ordinary = find(peerName).area.height();
    const auto railColor = [] { return mainWindow()->grab().toImage().pixelColor(30, 500); };
    // The run starts in the dark theme, so the click on 深夜模式 below turns dark mode off.
    EXPECT_EQ(railColor(), QColor::fromRgba(colors::rail.dark));
    openSettings();

    click("深夜模式");
    EXPECT_EQ(railColor(), QColor::fromRgba(colors::rail.light));
    // One click flips each switch. The results, one off and two on, show that the message sound
    // starts on and the two key feedbacks start off.
    for (const char* title : {"新消息提示音", "按键震动", "按键声音"})
        click(title);
    EXPECT_FALSE(notificationSoundProvider().get());
    EXPECT_TRUE(feedbackVibrationProvider().get());
    EXPECT_TRUE(feedbackSoundProvider().get());

    // The back arrow leaves the size as it was.
    click("字体大小");
    ASSERT_TRUE(sees("标准"));
    click("字体大小调节");
    press(Qt::Key_Home);
    ASSERT_TRUE(sees("极小"));
    click("返回");
    ASSERT_TRUE(sees("深夜模式"));
    // Until 完成 is clicked the slider is only a draft: neither the live factor nor the store may
    // change. The entry is absent, not "1.0", because nothing has been saved yet.
    EXPECT_EQ(fontSizeScaleProvider().get(), 1.0);
    EXPECT_EQ(SecureStorageHelper::readNow(FontScale::storageKey), std::nullopt);

    click("字体大小");
    click("字体大小调节");
    press(Qt::Key_End);
    ASSERT_TRUE(sees("特大"));
    // The preview is looked up anew on each call, since the restart below replaces the window and
    // its widgets.
    const auto previewHeight = [] { return descendantsOf<FontPreview>(mainWindow()).value(0)->sizeHint().height(); };
    // Measured while the app itself still runs at 1.0. The same step is measured again after the
    // restart, when the app runs at 1.3, and must give the same height.
    const int largest = previewHeight();
    click("完成");
    ASSERT_TRUE(sees("字体大小设置成功"));
    EXPECT_EQ(fontSizeScaleProvider().get(), 1.3);
    click("翎友");
    // The factor is 1.3; asking for more than 1.2 leaves room for the rounding of font sizes.
    WAIT_FOR(find(peerName).area.height() > ordinary * 1.2);

    // From here on only what was written to storage can explain the values.
    quit();
    launch();
    click("翎友");
    ASSERT_TRUE(sees(peerName));
    EXPECT_EQ(SecureStorageHelper::readNow(FontScale::storageKey), "1.3");
    EXPECT_EQ(fontSizeScaleProvider().get(), 1.3);
    EXPECT_EQ(themeModeProvider().get(), ThemeMode::Light);
    // The three switches are waited for together, as they may still be loading when the page is
    // already painted.
    WAIT_FOR(!notificationSoundProvider().get() && feedbackVibrationProvider().get() && feedbackSoundProvider().get());
    EXPECT_GT(find(peerName).area.height(), ordinary * 1.2);

    // Back at the standard size the entry reads "1.0".
    openSettings();
    click("字体大小");
    ASSERT_TRUE(sees("特大"));
    EXPECT_EQ(previewHeight(), largest) << "the preview shows the chosen size, not that size on top of it";
    // The middle of the track is the middle stop.
    click("字体大小调节");
    ASSERT_TRUE(sees("标准"));
    click("完成");
    WAIT_FOR(SecureStorageHelper::readNow(FontScale::storageKey) == "1.0");
}

TEST_F(SettingsPageTest, TheStandardSizeRewritesAnOlderFormOfTheEntry)
{
    launchSynced();
    // "1" parses to the same 1.0 as "1.0", so after the restart the page opens at 标准 and only the
    // text of the entry differs.
    await(SecureStorageHelper::write(FontScale::storageKey, "1"));
    quit();
    launch();
    openSettings();
    click("字体大小");
    ASSERT_TRUE(sees("标准"));
    // The size has not changed, yet 完成 must still write. Skipping the save when the factor is
    // equal would leave the old "1" in place.
    click("完成");
    ASSERT_TRUE(sees("字体大小设置成功"));
    WAIT_FOR(SecureStorageHelper::readNow(FontScale::storageKey) == "1.0");
}

TEST_F(SettingsPageTest, TheBusyReplyNeedsATextAndSendsBothKeys)
{
    launchSynced();
    openSettings();
    // The row with the text is hidden for as long as the reply is off.
    EXPECT_FALSE(isShown("自动回复内容"));

    click("开启自动回复");
    ASSERT_TRUE(sees("填写自动回复内容"));
    // Cancelling leaves the switch off and sends nothing, so the next click asks for a text again.
    click("取消");
    ASSERT_TRUE(sees("开启自动回复必须填写回复内容"));
    EXPECT_EQ(server.requestCount("/user/updateUserSetting"), 0);

    click("开启自动回复");
    fill(replyHint, "  在开会，晚点回  ");
    click("保存");
    ASSERT_TRUE(sees("已开启忙碌自动回复"));
    // The blanks around the text are gone before it is sent, and the flag and the text travel
    // together.
    EXPECT_EQ(sentSetting(), (QJsonObject{{"isEnableBusy", true}, {"autoReplyContent", "在开会，晚点回"}}));
    EXPECT_TRUE(isShown("在开会，晚点回"));
    EXPECT_EQ(mine["autoReplyContent"], "在开会，晚点回");

    // The fault hits one request only. The switch must fall back to on after it, because the next
    // click has to send false again.
    server.faults().fail("/user/updateUserSetting", "设置太频繁", 500, 1);
    click("开启自动回复");
    ASSERT_TRUE(sees("更新失败: 设置太频繁"));
    EXPECT_TRUE(isShown("在开会，晚点回"));

    // Off keeps the text for the next time, which needs no dialog.
    click("开启自动回复");
    ASSERT_TRUE(sees("已关闭忙碌自动回复"));
    EXPECT_EQ(sentSetting(), (QJsonObject{{"isEnableBusy", false}, {"autoReplyContent", "在开会，晚点回"}}));
    ASSERT_TRUE(seesNo("在开会，晚点回"));
    // The text kept from before is sent along with the flag, so this click goes straight to the
    // request.
    click("开启自动回复");
    ASSERT_TRUE(sees("在开会，晚点回"));
    EXPECT_EQ(sentSetting(), (QJsonObject{{"isEnableBusy", true}, {"autoReplyContent", "在开会，晚点回"}}));

    // The count is taken before the dialog opens, so that blanks can be shown to add no request.
    const int sent = server.requestCount("/user/updateUserSetting");
    click("自动回复内容");
    ASSERT_TRUE(sees("修改自动回复内容"));
    EXPECT_EQ(textOf(replyHint), "在开会，晚点回");
    fill(replyHint, "   ");
    click("保存");
    ASSERT_TRUE(seesNo("修改自动回复内容"));
    EXPECT_EQ(server.requestCount("/user/updateUserSetting"), sent) << "blanks send nothing";
    server.faults().fail("/user/updateUserSetting", "内容违规", 500, 1);
    click("自动回复内容");
    fill(replyHint, "休假中");
    click("保存");
    ASSERT_TRUE(sees("修改失败: 内容违规"));
    click("自动回复内容");
    fill(replyHint, "休假中");
    click("保存");
    ASSERT_TRUE(sees("修改自动回复内容成功") && sees("休假中"));
    // Changing only the text still sends the flag with it.
    EXPECT_EQ(sentSetting(), (QJsonObject{{"isEnableBusy", true}, {"autoReplyContent", "休假中"}}));
}

TEST_F(SettingsPageTest, ALenientBusyFlagShowsTheEmptyReply)
{
    // Planted before the launch, so the app meets the odd values in its first copy of the profile:
    // the text "1" counts as on, and the missing text leaves a prompt in its row.
    mine["isEnableBusy"] = "1";
    mine.remove("autoReplyContent");
    launchSynced(narrowWindow);
    openSettings();
    ASSERT_TRUE(sees("点击设置回复内容"));
}

// Works on the device records of me, which the page loads from the server and a test can extend
// directly.
class DeviceManagement : public WorldTest {
protected:
    /// Through the sign-in page, which records this computer.
    void signIn()
    {
        launch();
        click("使用账号登录");
        fill("请输入账号", server.accounts().at(me).phone);
        fill("请输入密码", devserver::demo::password);
        click("我已阅读并同意");
        click("登录");
        // By the time the main page is reached the server has recorded this computer, so records
        // appended afterwards come behind it.
        WAIT_FOR(location() == "/");
    }

    // Gives the server's live list; additions show up at the page's next load.
    QJsonArray& records() { return server.state<devserver::Devices>().records[me]; }

    /// The n-th "移除" from the top, confirmed.
    void removeAt(int index)
    {
        click("移除", index);
        ASSERT_TRUE(sees("移除设备"));
        click("确定");
    }
};

TEST_F(DeviceManagement, MarksThisComputerAndRemovesAnother)
{
    signIn();
    // The id holds the separators of a query string. Sent without escaping, it would arrive as id
    // "a" plus a second parameter b.
    records().append(QJsonObject{{"id", "a&b=c"},
                                 {"deviceBrand", "iPhone 15"},
                                 {"deviceCode", "X1"},
                                 {"isTrust", true},
                                 {"lastLoginTime", 1700000000}});
    records().append(QJsonObject{{"id", 9}, {"deviceBrand", "Web Browser"}});
    routerProvider().push("/device_management");
    ASSERT_TRUE(sees("本机") && sees("iPhone 15") && sees("可信"));
    // The code belongs to this installation and is not known beforehand, so it is read from
    // storage and shortened by the same rule as the card.
    const QString ownCode = await(SecureStorageHelper::getDeviceCode());
    EXPECT_TRUE(isShown("设备编码: " + DeviceRules::shortCode(ownCode)));

    // A refresh shows the spinner instead of the cards until its answer.
    server.faults().stall("/userDevice/list", 1);
    wheel(find("iPhone 15").area.center(), 10);
    // The request must be held at the server before the cards are checked, or a fast answer could
    // bring them back first.
    WAIT_FOR(server.faults().stalledCount("/userDevice/list") == 1);
    ASSERT_TRUE(seesNo("iPhone 15"));
    const auto spinners = mainWindow()->findChildren<Spinner*>();
    EXPECT_TRUE(std::ranges::any_of(spinners, &QWidget::isVisible));
    server.faults().release();
    ASSERT_TRUE(sees("iPhone 15"));
    settle();

    // Index 1 is the iPhone now; once it has gone, the browser moves up and the same index means
    // that one.
    removeAt(1);
    ASSERT_TRUE(sees("设备已移除"));
    ASSERT_TRUE(seesNo("iPhone 15"));
    EXPECT_EQ(server.lastRequest("/userDevice/delete").query["id"].text(), "a&b=c");

    server.faults().fail("/userDevice/delete", "设备不可移除", 500, 1);
    removeAt(1);
    ASSERT_TRUE(sees("移除失败: 设备不可移除"));
    EXPECT_TRUE(isShown("Web Browser"));

    // The outcome is told after the page has closed.
    server.faults().stall("/userDevice/delete", 1);
    removeAt(1);
    WAIT_FOR(server.faults().stalledCount("/userDevice/delete") == 1);
    click("返回");
    ASSERT_TRUE(seesNo("设备管理"));
    server.faults().release();
    ASSERT_TRUE(sees("设备已移除"));
    // Three records at the start, less the iPhone and the browser; the refused removal took
    // nothing away, so this computer remains.
    EXPECT_EQ(records().size(), 1);
}

TEST_F(DeviceManagement, AFailedLoadKeepsTheEmptyStateThatCanBePulled)
{
    signIn();
    // Only the first load fails. The pull on the empty text sends a second one, which succeeds, so
    // the empty state has to react to the wheel as a list does.
    server.faults().fail("/userDevice/list", "服务维护中", 500, 1);
    routerProvider().push("/device_management");
    ASSERT_TRUE(sees("获取设备列表失败: 服务维护中"));
    ASSERT_TRUE(sees("暂无其他登录设备"));
    wheel(find("暂无其他登录设备").area.center(), 10);
    ASSERT_TRUE(sees("本机"));
}

} // namespace
} // namespace ondrel::test
