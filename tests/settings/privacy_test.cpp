/*
 * Checks the pure rules behind the privacy settings first, then the pages themselves, driven by
 * clicks against a development server. A page test shapes the account's profile on the server
 * before launching, opens a page by its route, and compares the switch on the page, the profile
 * the program holds and the body of the last request. Faults on the server hold back or refuse
 * chosen answers, which fixes the order in which changes and answers meet. The friend list tests
 * add seeded friends and also look into the local database. The order of steps matters: a fault
 * must be set before the click it is meant for, and waits must pass before the next fault is set.
 */
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/friend_store.h"
#include "core/network/multi_account_manager.h"
#include "features/settings/privacy/privacy_rules.h"
#include "features/settings/privacy/privacy_tiles.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/api/contacts_api_service.h"
#include "services/contacts/contacts_provider.h"
#include "services/privacy/privacy_settings_service.h"
#include "shared/kit/surface.h"
#include "shared/widgets/setting_list_tile.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

// Three separate settings are walked through ask, answer and load. The shown value follows the
// newest ask while an answer is due, and falls back to the last value known to be stored.
TEST(PrivacyRules, APendingSettingShowsTheNewestAskUntilNoneTravels)
{
    PendingSetting<bool> refused(false);
    refused.ask(true);
    EXPECT_TRUE(refused.shown());
    refused.refused();
    EXPECT_FALSE(refused.shown());

    // An early refusal does not undo a later change that is still on its way.
    PendingSetting<bool> overtaken(false);
    overtaken.ask(true);
    overtaken.ask(false);
    // The answer to the first ask arrives while the second still travels, so false stays on show.
    // It is remembered all the same: when the second ask is refused, the setting falls back to the
    // accepted true, not to the false it began with.
    overtaken.taken(true);
    EXPECT_FALSE(overtaken.shown());
    overtaken.refused();
    EXPECT_TRUE(overtaken.shown());

    // The profile may change meanwhile; it counts once nothing travels.
    PendingSetting<int> range(0);
    range.ask(2);
    // A load during an ask changes the value to fall back to. The refusal of 2 therefore ends at
    // 3, not at the 0 known when the ask was made.
    range.load(3);
    EXPECT_EQ(range.shown(), 2);
    range.refused();
    EXPECT_EQ(range.shown(), 3);
}

TEST(PrivacyRules, SearchTypesRangesAndTheMomentsListSearch)
{
    // The four types stand for the four combinations of two switches, so splitting a type and
    // joining it again must give the same number.
    for (const int type : {0, 1, 2, 3})
        EXPECT_EQ(searchAllowTypeOf(findsById(type), findsByPhone(type)), type);
    // An unknown type finds by neither way, whereas the page test below shows both switches on
    // when the type is missing.
    EXPECT_FALSE(findsById(7) || findsByPhone(7));

    EXPECT_EQ(momentsRangeLabel(3), "最近三天");
    // A range without a label of its own falls back to the text for everything, on both sides of
    // the known numbers.
    EXPECT_EQ(momentsRangeLabel(5), "全部");
    EXPECT_EQ(momentsRangeLabel(-1), "全部");

    const QList<FriendEntity> rows{{.friendId = "10012", .nickname = "Su", .remarkNickName = "阿苏"},
                                   {.friendId = "20001", .nickname = "Chen"}};
    const auto names = [&](const QString& query) {
        QStringList found;
        for (const FriendEntity& row : momentsListMatches(rows, query))
            found.append(row.friendId);
        return found;
    };
    EXPECT_EQ(names(""), QStringList({"10012", "20001"}));
    // The id is matched anywhere inside: 001 sits in the middle of 10012 and at the end of 20001.
    EXPECT_EQ(names("001"), QStringList({"10012", "20001"}));
    // The shown name is the remark, and the test is case-sensitive.
    EXPECT_EQ(names("阿苏"), QStringList({"10012"}));
    // Su is the nickname of a friend who has a remark. The remark replaces it in the search, so
    // the nickname no longer matches.
    EXPECT_TRUE(names("Su").isEmpty());
    EXPECT_EQ(names("Chen"), QStringList({"20001"}));
    EXPECT_TRUE(names("chen").isEmpty());

    // Without a loaded profile there is nothing to change, and the result stays absent instead of
    // becoming a profile with a single field. With one, the fields that are not named are kept.
    EXPECT_FALSE(withChanges({}, {{"forbidRtcCall", true}}).isPresent());
    const Json changed = withChanges(QJsonObject{{"id", 1}, {"forbidRtcCall", false}}, {{"forbidRtcCall", true}});
    EXPECT_EQ(changed.object(), (QJsonObject{{"id", 1}, {"forbidRtcCall", true}}));
}

class Privacy : public WorldTest {
protected:
    // A failed ASSERT_TRUE ends this helper but not the test that called it.
    void open(const char* route, const QString& title)
    {
        routerProvider().push(Path(route));
        ASSERT_TRUE(sees(title));
        settle();
    }

    // Builds the page afresh, so that its switches come from the stored profile and not from what
    // the open page remembers. Settling between the two steps keeps the leaving page, which has
    // the same title, from satisfying the wait in open.
    void reopen(const char* route, const QString& title)
    {
        routerProvider().pop();
        settle();
        open(route, title);
    }

    // Reads the checked state of the button that encloses the title. The title must already be on
    // the page, so callers wait for the page first.
    static bool isOn(const QString& title) { return ancestorOf<QAbstractButton>(find(title).widget)->isChecked(); }
    static void clickSwitchOf(const QString& title)
    {
        // Switch has no meta-object of its own, which findChild would need.
        for (const QWidget* child : ancestorOf<QAbstractButton>(find(title).widget)->findChildren<QWidget*>())
            if (dynamic_cast<const Switch*>(child))
                return clickAt(child->mapTo(mainWindow(), child->rect().center()));
        // Reached when the loop finds no Switch in the row. FAIL returns without a value, which is
        // why this helper has to be void.
        FAIL() << "No switch on " << title.toStdString();
    }
    // The profile as the program holds it, in contrast to mine, which is the server's copy.
    static Json ownProfile() { return rawUserProfileProvider().get(); }
    QJsonObject lastSetting() const { return server.lastRequest("/user/updateUserSetting").body.object(); }

    // A reference into the server's account: what is written here before the launch is what the
    // program loads, and what is read here later is what the server has stored.
    QJsonObject& mine = server.accounts().at(me).profile;
};

TEST_F(Privacy, TheSwitchesReadTheProfileAndARefusalPutsBackOnlyItsOwn)
{
    // The number 1 and the text TRUE both read as on. The third field is stored as a ban but shown
    // as a permission, so leaving it out shows its switch on, and switching it off sends true.
    mine["forbidRtcCall"] = 1;
    mine["showReadReceipt"] = "TRUE";
    mine.remove("forbidGroupInvite");
    launchSynced(narrowWindow);
    open("/privacy_settings", "隐私设置");
    WAIT_FOR(isOn("禁止音视频通话") && isOn("消息已读显示") && isOn("允许群聊邀请"));

    click("允许群聊邀请");
    WAIT_FOR(ownProfile()["forbidGroupInvite"].isTrue());
    EXPECT_EQ(lastSetting(), (QJsonObject{{"forbidGroupInvite", true}}));
    EXPECT_FALSE(isOn("允许群聊邀请"));

    // One change travels while another is refused: only the refused one goes back.
    server.faults().stall("/user/updateUserSetting", 1);
    click("禁止音视频通话");
    // The first request must be held before the refusal is set up. Otherwise the single refusal
    // could fall on it instead of on the second one.
    WAIT_FOR(server.faults().stalledCount() == 1);
    server.faults().fail("/user/updateUserSetting", "不行", 500, 1);
    click("消息已读显示");
    ASSERT_TRUE(sees("设置更新失败: 不行"));
    WAIT_FOR(isOn("消息已读显示"));
    // The other change is still unanswered here and keeps its new position.
    EXPECT_FALSE(isOn("禁止音视频通话"));
    server.faults().release();
    WAIT_FOR(ownProfile()["forbidRtcCall"] == Json(false));
    EXPECT_EQ(mine["forbidRtcCall"], false);
    // The text keeps its odd spelling because the refused change never reached the held profile.
    EXPECT_EQ(ownProfile()["showReadReceipt"].text(), "TRUE");

    reopen("/privacy_settings", "隐私设置");
    WAIT_FOR(!isOn("禁止音视频通话") && isOn("消息已读显示") && !isOn("允许群聊邀请"));
    EXPECT_TRUE(Json(mine)["forbidGroupInvite"].isTrue());
}

TEST_F(Privacy, FindMeSendsBothSwitchesAsOneTypeAndAddMeKeepsTheChoice)
{
    // Without a type both ways of being found are on. The text 1,3 names two sources, and the
    // group chat source, number 2, is left off.
    mine.remove("searchAllowType");
    mine["isManualApprove"] = "true";
    mine["friendAddSourceMask"] = "1,3";
    launchSynced(narrowWindow);
    open("/find_me_method", "找我的方式");
    WAIT_FOR(isOn("OndrelID号") && isOn("手机号"));
    // Read once: a newer profile does not move the switches of the open page.
    rawUserProfileProvider().set(withChanges(ownProfile(), {{"searchAllowType", 0}}));
    settle();
    click("手机号");
    // The page had both switches on, so taking the phone away gives 1. Had it followed the 0 set
    // above, this click would have switched the phone on.
    WAIT_FOR(ownProfile()["searchAllowType"] == Json(1));
    EXPECT_EQ(lastSetting(), (QJsonObject{{"searchAllowType", 1}}));

    server.faults().fail("/user/updateUserSetting", "不行", 500, 1);
    click("OndrelID号");
    ASSERT_TRUE(sees("设置更新失败: 不行"));
    WAIT_FOR(isOn("OndrelID号") && !isOn("手机号"));
    // Both switches travel as one number, so switching off the last one sends 0, and the refusal
    // brings back the state for 1.
    EXPECT_EQ(lastSetting(), (QJsonObject{{"searchAllowType", 0}}));

    reopen("/add_me_method", "添加我的方式");
    // Only the boolean true needs approval.
    WAIT_FOR(isOn("允许任何人加我") && !isOn("需要验证消息"));
    EXPECT_TRUE(isOn("搜索") && !isOn("群聊") && isOn("我的二维码") && !isOn("好友发送的名片"));
    click("需要验证消息");
    WAIT_FOR(ownProfile()["isManualApprove"].isTrue());
    EXPECT_EQ(lastSetting(), (QJsonObject{{"isManualApprove", true}}));
    EXPECT_TRUE(isOn("需要验证消息") && !isOn("允许任何人加我"));

    click("群聊");
    // The text 1,3 becomes a list once it is changed, and the request carries the whole list
    // rather than the source that was added.
    WAIT_FOR(ownProfile()["friendAddSourceMask"] == Json(QJsonArray{1, 2, 3}));
    EXPECT_EQ(server.lastRequest("/user/friendAddSourcePermission").body.object(),
              (QJsonObject{{"sourceList", QJsonArray{1, 2, 3}}}));

    // A refusal keeps what the user chose; the page shows the stored value when it opens again.
    server.faults().fail("/user/friendAddSourcePermission", "不行", 500, 1);
    click("搜索");
    ASSERT_TRUE(sees("设置失败: 不行"));
    EXPECT_FALSE(isOn("搜索"));
    reopen("/add_me_method", "添加我的方式");
    WAIT_FOR(isOn("搜索") && isOn("群聊") && isOn("需要验证消息"));
}

TEST_F(Privacy, TheRangePageClosesAfterItsPickAndStrangersFollowTheFlagRule)
{
    // The text 2 is accepted as a range, but the text 1 does not count as on for the strangers'
    // switch.
    mine["posterVisibleRange"] = "2";
    mine["allowStrangerViewRecentTen"] = "1";
    launchSynced(narrowWindow);
    open("/moments_permissions", "朋友圈权限");
    ASSERT_TRUE(sees("最近一年"));
    EXPECT_FALSE(isOn("允许陌生人查看十条朋友圈"));
    // Only the switch itself takes the tap.
    click("允许陌生人查看十条朋友圈");
    EXPECT_FALSE(isOn("允许陌生人查看十条朋友圈"));
    clickSwitchOf("允许陌生人查看十条朋友圈");
    WAIT_FOR(ownProfile()["allowStrangerViewRecentTen"] == Json(true));
    // One request in total shows that the tap on the title sent nothing.
    EXPECT_EQ(server.requestCount("/user/updateUserSetting"), 1);

    click("允许朋友查看朋友圈的范围");
    ASSERT_TRUE(sees("最近三天"));
    WAIT_FOR(isOn("最近一年") && !isOn("全部"));
    click("最近三天");
    WAIT_FOR(location() == "/moments_permissions");
    EXPECT_EQ(lastSetting(), (QJsonObject{{"posterVisibleRange", 3}}));
    ASSERT_TRUE(sees("最近三天"));
    EXPECT_EQ(ownProfile()["posterVisibleRange"], Json(3));

    server.faults().fail("/user/updateUserSetting", "不行", 500, 1);
    click("允许朋友查看朋友圈的范围");
    ASSERT_TRUE(sees("全部"));
    click("全部");
    // The refused pick closes the range page as well, and the row goes back to the range accepted
    // before.
    ASSERT_TRUE(sees("设置更新失败: 不行"));
    WAIT_FOR(location() == "/moments_permissions");
    ASSERT_TRUE(sees("最近三天"));
}

TEST_F(Privacy, AnAnswerForAnAccountThatLeftIsDropped)
{
    // The other account has the setting off, so a switch that stays on after the change of account
    // could only come from the one that left.
    server.accounts().at(peer).profile["forbidRtcCall"] = false;
    launchSynced(narrowWindow);
    open("/privacy_settings", "隐私设置");
    server.faults().stall("/user/updateUserSetting", 1);
    click("禁止音视频通话");
    WAIT_FOR(server.faults().stalledCount() == 1);

    storeSession(server, peer);
    await(CurrentUserNotifier::instance().reloadProfile());
    WAIT_FOR(currentUserId() == QString::number(peer) && ownProfile().isObject());
    // The page stays, and shows the new account's setting, not the change that left with the old one.
    WAIT_FOR(!isOn("禁止音视频通话"));
    server.faults().release();
    // The server still carries out the held request for the account that sent it. What must not
    // happen is that its answer lands in the profile of the new account.
    WAIT_FOR(Json(mine)["forbidRtcCall"].isTrue());
    // Answered after the one before, which has then arrived too.
    await(SettingsApiService::updateUserSetting({.showReadReceipt = true}));
    EXPECT_FALSE(ownProfile()["forbidRtcCall"].isTrue());
    EXPECT_EQ(ownProfile().first("userId", "id").text(), QString::number(peer));
}

class MomentsLists : public Privacy {
protected:
    // Seeds before the tests launch the program, so the first synchronisation already brings these
    // friends.
    MomentsLists() { devserver::demo::seedPrivacy(server); }

    /// As the contacts list orders them.
    static QList<FriendEntity> storedFriends() { return await(db().read(store::getAllFriends, currentUserId())); }
    // The found entry is dereferenced at once, so at least one stored friend must carry the flag.
    // The result is a copy, because the list ends with this call.
    static FriendEntity firstStored(bool FriendEntity::* flag)
    {
        const QList<FriendEntity> friends = storedFriends();
        return *std::ranges::find_if(friends, flag);
    }
};

TEST_F(MomentsLists, EveryFlaggedFriendIsListedBeyondTheContactsWindowAndLeavesWhenSwitchedOff)
{
    launchSynced(narrowWindow);
    EXPECT_TRUE(eventually([] { return storedFriends().size() == 120; }))
        << storedFriends().size() << ' ' << world.home(me).friends.size();
    // The contacts window holds 50 friends. The one at index 99 lies outside it, and a page that
    // took its rows from that window would miss it.
    ASSERT_EQ(friendLimitProvider().get(), 50);
    // The hundredth friend, flagged on the server after the synchronisation: the page's refresh brings it.
    const FriendEntity hundredth = storedFriends()[99];
    const devserver::UserId id = hundredth.friendId.toLongLong();
    // Changes the server alone. The local store still has the friend without the flag until the
    // page refreshes.
    world.home(me).friends[id].fields["noLookHim"] = true;
    const QString name = hundredth.nickname;

    const FriendEntity early = firstStored(&FriendEntity::noLookHim);
    routerProvider().push(Path("/privacy_friend_select").with("type", "dont_see"));
    ASSERT_TRUE(sees("不看他(她)") && sees(name) && sees(early.nickname));
    fill("搜索", hundredth.friendId.right(3));
    ASSERT_TRUE(seesNo(early.nickname));
    EXPECT_TRUE(isShown(name));

    click("不看" + name);
    ASSERT_TRUE(seesNo(name));
    EXPECT_EQ(server.lastRequest("/friend/noLookHim").body.object(),
              (QJsonObject{{"friendId", qint64(id)}, {"noLookHim", false}}));
    // The search text still filters here. The other flagged friend does not match it, so the list
    // is empty although that friend remains flagged.
    ASSERT_TRUE(sees("暂无联系人"));
    EXPECT_EQ(find("暂无联系人").widget->parentWidget()->findChild<AssetImage*>()->size(), QSize(140, 140));

    // A refusal leaves the friend listed and the store as it was.
    routerProvider().pop();
    // Without a type the page shows the opposite list, of friends who may not look.
    routerProvider().push(Path("/privacy_friend_select"));
    ASSERT_TRUE(sees("不让他(她)看"));
    const FriendEntity hidden = firstStored(&FriendEntity::noAllowHimLook);
    server.faults().fail("/friend/noAllowHimLook", "不行", 500, 1);
    click("不让" + hidden.nickname + "看");
    ASSERT_TRUE(sees("设置更新失败: 不行"));
    EXPECT_TRUE(isShown(hidden.nickname));
    EXPECT_EQ(firstStored(&FriendEntity::noAllowHimLook).friendId, hidden.friendId);
}

TEST_F(MomentsLists, TheSwitchesWaitForTheServersFlagsAndComeBackAfterAnAccountChange)
{
    launchSynced(narrowWindow);
    const FriendEntity flagged = firstStored(&FriendEntity::noLookHim);
    const QString name = flagged.nickname;
    const auto onServer = [&] {
        return world.home(me).friends[flagged.friendId.toLongLong()].fields.value("noLookHim").toBool();
    };

    // The page's refresh answers late, with the flags of before: a switch made meanwhile would be undone by them.
    server.faults().answer("/friend/bootstrap", await(ContactsApiService::fetchFriendBootstrap()).object(), 1);
    server.faults().stall("/friend/bootstrap", 1);
    routerProvider().push(Path("/privacy_friend_select").with("type", "dont_see"));
    ASSERT_TRUE(sees(name));
    WAIT_FOR(server.faults().stalledCount("/friend/bootstrap") == 1);
    // The name is listed from the local store already, but its button is withheld until the
    // refresh has been answered.
    EXPECT_FALSE(isShown("不看" + name));
    server.faults().release("/friend/bootstrap");
    ASSERT_TRUE(sees("不看" + name));

    // A switch that leaves with its account is offered again, and takes the next tap. The accounts change as the
    // user changes them, which ends the leaving account's profile refreshes before its tokens go.
    const devserver::Tokens tokens = server.accounts().issueTokens(peer);
    await(MultiAccountManager::saveOrUpdateAccount(
        {.userId = QString::number(peer), .token = tokens.accessToken, .refreshToken = tokens.refreshToken}));
    server.faults().stall("/friend/noLookHim", 1);
    click("不看" + name);
    WAIT_FOR(server.faults().stalledCount("/friend/noLookHim") == 1);
    // Goes to the other account and back. Both the id and the profile must have arrived before the
    // next change, or it would start from a half-loaded account.
    for (const devserver::UserId account : {peer, me}) {
        await(CurrentUserNotifier::instance().switchAccount(QString::number(account)));
        WAIT_FOR(currentUserId() == QString::number(account) && ownProfile().isObject());
    }
    waitUntilSynced();
    click("不看" + name);
    ASSERT_TRUE(seesNo(name));
    // The first tap's request is still held at this point, so the cleared flag is the work of the
    // second tap.
    EXPECT_FALSE(onServer());
    server.faults().release();
}

} // namespace
} // namespace ondrel::test
