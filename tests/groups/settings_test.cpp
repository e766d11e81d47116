/*
 * Checks the rules of the member preview, the member tap and the shared group card directly, then
 * drives the settings page by clicks as owner, ordinary member and outsider. Each journey prepares
 * the server's side in `world`, launches an account that syncs from it, and pushes the page's
 * route. Results are read at several places: the visible text, the requests the server received,
 * the rows of the local database, the conversation and the settings memory. Faults on a route let
 * a test fail an answer, alter it or hold it back, which fixes the order of events that would
 * otherwise race. WAIT_FOR stands where a result arrives later than the click that caused it.
 */
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "devserver/routes/group_settings_routes.h"
#include "features/group/group_card_share.h"
#include "features/group/group_settings.h"
#include "services/account/account_providers.h"
#include "services/account/current_user_notifier.h"
#include "services/groups/group_settings_actions.h"
#include "services/people/group_members.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/window/app_scaffold.h"
#include "support/world_test.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>

namespace ondrel::test {
namespace {

// The name follows from the id, so member(7) is shown as "成员7". Ownership is not part of the
// entity: the rules get the owner's id from the viewer.
GroupMemberEntity member(int id, bool isManager = false)
{
    return {.memberUserId = QString::number(id), .showNickName = QString("成员%1").arg(id), .isManager = isManager};
}

QStringList idsOf(const QList<GroupMemberEntity>& members)
{
    return valuesOf(members, &GroupMemberEntity::memberUserId);
}

/// A group that `me` owns with his friend and two more, and one of `peer`'s where `me` is an ordinary member.
class GroupSettingsJourney : public WorldTest {
protected:
    // Both groups are in place before any launch, so the first sync brings them. The empty premium
    // number and the ban on saving are there for the rename test. Each chat holds exactly one
    // message, and the clearing test counts on that.
    GroupSettingsJourney()
    {
        devserver::Group& owned = world.createGroup("周末爬山小分队", me, {peer, me + 2, me + 3}, ownedId);
        owned.fields["isForbidSave"] = true;
        owned.fields["beautifulMark"] = "";
        world.send(peer, devserver::World::chatOf(owned), {"周六见"});
        devserver::Group& joined = world.createGroup("读书会", peer, {me, me + 2, me + 3}, joinedId);
        world.send(peer, devserver::World::chatOf(joined), {"今天读第三章"});
    }

    // The notice requests are counted after the launch and before the push, so that loaded()
    // reacts only to what the page asks. The function returns void because ASSERT_TRUE leaves it
    // with a plain return.
    void openSettings(qint64 groupId, QSize size = narrowWindow)
    {
        launchSynced(size);
        noticeLoads = server.requestCount("/group/notice/list");
        routerProvider().push(Path("/group_settings").with("groupId", "group_" + QString::number(groupId)));
        ASSERT_TRUE(sees("群聊设置"));
    }

    // The row is looked up under the account now logged in and by the bare id, without the
    // "group_" prefix that the conversation uses. It is empty when the device has no row for the
    // group.
    static std::optional<GroupSummaryEntity> stored(qint64 groupId)
    {
        return await(db().read(store::getGroupSummary, currentUserId(), QString::number(groupId)));
    }

    /// The page has been to the server once: its last request is for the notices.
    bool loaded() const { return server.requestCount("/group/notice/list") > noticeLoads; }

    // The title has to lead to the checkable button itself, not to a label beside it, because the
    // cast's result is used at once.
    static bool isOn(const QString& title) { return dynamic_cast<QAbstractButton*>(find(title).widget)->isChecked(); }

    // The count from which loaded() measures. A test that pushes the page without openSettings()
    // and wants to wait for that page's load takes the count itself just before the push.
    int noticeLoads = 0;
    static constexpr qint64 ownedId = 30001;
    static constexpr qint64 joinedId = 30002;
    // Has to stay "group_" followed by ownedId; conversations are keyed by this text, group rows
    // by the number alone.
    const QString ownedChat = "group_30001";
};

TEST(GroupSettingsRules, ThePreviewShowsEachViewerHisCells)
{
    QList<GroupMemberEntity> twenty;
    for (int id = 1; id <= 20; ++id)
        twenty.append(member(id, id == 2));
    // The expected sizes come from ten cells, of which inviting takes one and managing three. A
    // member who may invite sees 10 - 1 = 9 people, the owner 10 - 1 - 3 = 6, and a leader without
    // the invite cell 10 - 3 = 7. Where members are hidden, only the owner 1, the manager 2 and
    // the viewer 5 himself remain.
    const struct {
        const char* viewer;
        PreviewViewer who;
        bool invite;
        bool manage;
        qsizetype shown;
        QStringList first;
    } cases[] = {
        {"member, invites allowed", {"5", "1"}, true, false, 9, {"1", "2", "3"}},
        {"member, invites refused", {"5", "1", false, false, false}, false, false, 10, {"1", "2", "3"}},
        {"owner", {"1", "1", true}, true, true, 6, {"1", "2", "3"}},
        {"leader shown as non-member", {"1", "1", true, true}, false, true, 7, {"1", "2", "3"}},
        {"member of a group that hides its members",
         {"5", "1", false, false, true, true},
         true,
         false,
         3,
         {"1", "2", "5"}},
        {"non-member who may not invite", {"5", "1", false, true}, false, false, 10, {"1", "2", "3"}},
    };
    for (const auto& each : cases) {
        const MemberPreview preview = previewOf(twenty, each.who);
        EXPECT_EQ(preview.invite, each.invite) << each.viewer;
        EXPECT_EQ(preview.manage, each.manage) << each.viewer;
        EXPECT_EQ(preview.shown.size(), each.shown) << each.viewer;
        EXPECT_EQ(idsOf(preview.shown).mid(0, 3), each.first) << each.viewer;
        // Holds for every viewer: people and action cells together never exceed ten. The two flags
        // count as 0 or 1 in the sum.
        EXPECT_LE(preview.shown.size() + preview.invite + 3 * preview.manage, 10) << each.viewer;
    }
    // A small group closes up.
    const MemberPreview three = previewOf(twenty.mid(0, 3), {"1", "1", true});
    EXPECT_EQ(three.shown.size(), 3);

    // The last argument is the group's ban on adding friends. It reduces a tap on ordinary member
    // 7 to his picture, but the viewer himself, the owner and managers still open, and an owner
    // who taps is not bound by it.
    const PreviewViewer ordinary{"5", "1"};
    EXPECT_EQ(memberTapOf(member(5), ordinary, true), MemberTap::ownProfile);
    EXPECT_EQ(memberTapOf(member(1), ordinary, true), MemberTap::profile) << "the owner";
    EXPECT_EQ(memberTapOf(member(2, true), ordinary, true), MemberTap::profile) << "a manager";
    EXPECT_EQ(memberTapOf(member(7), ordinary, true), MemberTap::avatarOnly);
    EXPECT_EQ(memberTapOf(member(7), ordinary, false), MemberTap::profile);
    EXPECT_EQ(memberTapOf(member(7), {"1", "1", true}, true), MemberTap::profile) << "the owner taps";
}

TEST(GroupSettingsRules, TheCardNamesTheGroupByItsBareId)
{
    // The prefix is stripped and a numeric id is written as a JSON number, so "group_123" becomes
    // 123. An id such as "abc" cannot become a number and stays text, as the next card shows.
    const Json card = Json::parse(groupCardMessage("group_123", QJsonObject{{"groupName", "山友"}}).content);
    EXPECT_EQ(card, Json(QJsonObject{{"groupId", 123}, {"groupName", "山友"}, {"headImage", ""}}));
    const MessageEntity other = groupCardMessage(
        "abc",
        QJsonObject{{"name", "甲"}, {"headImage", "http://a/big.png"}, {"headImageThumb", "http://a/small.png"}});
    // Compared as raw text, so the order of the keys and the compact form count too. The small
    // picture wins over the large one when both are given.
    EXPECT_EQ(other.content, R"({"groupId":"abc","groupName":"甲","headImage":"http://a/small.png"})");
    EXPECT_EQ(other.sessionId, "group_abc");
    EXPECT_EQ(other.messageType, 6);
    EXPECT_EQ(Json::parse(groupCardMessage("7", {}).content)["groupName"].text(), "群聊");
}

TEST_F(GroupSettingsJourney, TheOwnerRenamesRemarksAndNamesHimselfAndOnlyThatChanges)
{
    openSettings(ownedId);
    ASSERT_TRUE(sees("解散群聊") && sees("群管理"));
    // An empty premium number is no number: the id stands and is what is copied.
    ASSERT_TRUE(sees("ID: 30001"));
    click("群号");
    ASSERT_TRUE(sees("群号已复制"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "30001");
    // Read before the rename, so that the same check afterwards shows the rule surviving an update
    // of the row and not merely being absent from the start.
    ASSERT_TRUE(stored(ownedId).value().isForbidSave);

    click("群名称");
    fill("请输入新群名称", "周日爬山小分队");
    click("保存");
    ASSERT_TRUE(sees("群名称修改成功"));
    const Json renamed = server.lastRequest("/group/modify").body;
    EXPECT_EQ(renamed["name"].text(), "周日爬山小分队");
    // Four is the owner plus the three members from the constructor. A body built only from the
    // edited field would lack this count.
    EXPECT_EQ(renamed["memberCount"].integer(), 4) << "the server's group is sent back";
    EXPECT_FALSE(renamed.contains("notice"));
    WAIT_FOR(stored(ownedId)->name == "周日爬山小分队" && session(ownedChat).name == "周日爬山小分队");
    EXPECT_TRUE(stored(ownedId)->isForbidSave) << "the rules stay";

    click("群名备注");
    fill("请输入群名备注", "周末山友");
    click("保存");
    ASSERT_TRUE(sees("群名备注修改成功") && sees("周末山友"));
    WAIT_FOR(stored(ownedId)->remarkGroupName == "周末山友");
    EXPECT_EQ(stored(ownedId)->name, "周日爬山小分队") << "a remark brings no old name back";

    click("我在本群的昵称");
    fill("请输入新的群内昵称", "领队");
    click("保存");
    ASSERT_TRUE(sees("群内昵称修改成功"));
    EXPECT_EQ(server.lastRequest("/group/modify").body["remarkNickName"].text(), "领队");
    ASSERT_TRUE(sees("领队"));
}

TEST_F(GroupSettingsJourney, ALocalMapIsNeverSentAsTheServersGroup)
{
    // Given without a count, the fault lasts until it is cleared, so both saves below meet it. The
    // name still shows because it comes from the synced row.
    server.faults().fail("/group/find", "网络不可用");
    openSettings(ownedId);
    ASSERT_TRUE(sees("周末爬山小分队"));
    WAIT_FOR(loaded());
    // Without the server's group nothing is sent.
    click("群名称");
    fill("请输入新群名称", "周日爬山小分队");
    click("保存");
    ASSERT_TRUE(sees("修改群名称失败: 网络不可用"));
    click("我在本群的昵称");
    fill("请输入新的群内昵称", "领队");
    click("保存");
    ASSERT_TRUE(sees("修改失败: 网络不可用"));
    EXPECT_EQ(server.requestCount("/group/modify"), 0);
    EXPECT_EQ(stored(ownedId)->name, "周末爬山小分队");

    server.faults().clear("/group/find");
    click("群名备注");
    fill("请输入群名备注", "山友");
    click("保存");
    ASSERT_TRUE(sees("群名备注修改成功"));
    // The third save fetches the group first and puts the remark into it. The member count proves
    // that the body came from the server, and the notice's placeholder text must not travel as if
    // it were a real notice.
    const Json sent = server.lastRequest("/group/modify").body;
    EXPECT_EQ(sent["remarkGroupName"].text(), "山友");
    EXPECT_EQ(sent["memberCount"].integer(), 4) << "fetched before the change";
    EXPECT_NE(sent["notice"].text(), "暂无群公告");
}

TEST_F(GroupSettingsJourney, SwitchesFollowTheConversationAndFlipBackWhenOffline)
{
    // Set before the launch, so the conversation arrives with this switch on and the other off.
    // The two differ, which shows that a key missing from the answer is not read as false.
    world.touch(me, ownedChat).isDnd = true;
    // A group object without the switches leaves the conversation's own values.
    server.faults().alter("/group/find", [](const devserver::Request&, devserver::Response answer) {
        QJsonObject data = Json::parse(answer.body)["data"].object();
        data.remove("isTop");
        data.remove("isDnd");
        return devserver::Response::ok(data);
    });
    openSettings(ownedId);
    WAIT_FOR(session(ownedChat).isDnd && loaded());
    WAIT_FOR(isOn("消息免打扰"));
    EXPECT_FALSE(isOn("置顶聊天"));

    click("置顶聊天");
    ASSERT_TRUE(sees("已置顶聊天"));
    WAIT_FOR(session(ownedChat).isTop);
    EXPECT_TRUE(isOn("置顶聊天"));

    // The switch is on, so the click asks for off. After the refusal both the button and the
    // stored conversation must still say on.
    server.faults().fail("/session/dnd", "网络不可用");
    click("消息免打扰");
    ASSERT_TRUE(sees("操作失败: 网络不可用"));
    EXPECT_TRUE(isOn("消息免打扰"));
    EXPECT_TRUE(session(ownedChat).isDnd);

    // Clearing stays on this device.
    ASSERT_FALSE(messages(ownedChat).isEmpty());
    click("清空聊天记录");
    ASSERT_TRUE(sees("确认删除群聊'周末爬山小分队'的聊天记录吗?"));
    click("确认");
    ASSERT_TRUE(sees("聊天记录已清空"));
    WAIT_FOR(messages(ownedChat).isEmpty());
    // The device has lost its copy, but the one message sent in the constructor is still on the
    // server.
    EXPECT_EQ(world.messageIds(ownedChat).size(), 1);

    click("分享该群聊");
    WAIT_FOR(location() == "/forward_selector");
}

TEST_F(GroupSettingsJourney, DissolvingAndQuittingTakeTheConversationAway)
{
    openSettings(ownedId);
    click("解散群聊");
    ASSERT_TRUE(sees("确认要解散群聊'周末爬山小分队'吗?"));
    click("解散");
    ASSERT_TRUE(sees("您解散了群聊"));
    WAIT_FOR(location() == "/");
    EXPECT_EQ(server.lastRequest("/group/delete").method, "DELETE");
    // The conversation disappears, while the group's row stays and is only marked as quit. An
    // empty sessionId is how a conversation that is gone reads here.
    WAIT_FOR(session(ownedChat).sessionId.isEmpty() && stored(ownedId)->quit);
    EXPECT_TRUE(world.group(ownedId).members.at(peer).quit);

    routerProvider().push(Path("/group_settings").with("groupId", joinedId));
    click("退出群聊");
    ASSERT_TRUE(sees("退出群聊后将不再接受群里的消息，确认退出吗?"));
    // Fails a single time: the first confirmation is refused and leaves the row unmarked, and the
    // second, through a newly opened dialog, succeeds.
    server.faults().fail("/group/quit", "网络不可用", 500, 1);
    click("退出");
    ASSERT_TRUE(sees("操作失败: 网络不可用"));
    EXPECT_FALSE(stored(joinedId)->quit);
    click("退出群聊");
    click("退出");
    ASSERT_TRUE(sees("您退出了群聊"));
    WAIT_FOR(session("group_30002").sessionId.isEmpty() && stored(joinedId)->quit);
    EXPECT_FALSE(world.group(joinedId).has(me));
}

TEST_F(GroupSettingsJourney, AnOrdinaryMemberMeetsTheGroupsBans)
{
    // The bans are written to the server's group before the launch, so the page meets them from
    // its first load.
    devserver::Group& joined = world.group(joinedId);
    joined.fields["isForbidAddFriend"] = true;
    joined.fields["isAllowShareCard"] = false;
    joined.fields["isForbidModifyNick"] = true;
    openSettings(joinedId);
    ASSERT_TRUE(sees("退出群聊") && sees("邀请"));
    EXPECT_FALSE(isShown("群管理"));
    EXPECT_FALSE(isShown("移除"));
    EXPECT_FALSE(isShown("分享该群聊"));

    click("我在本群的昵称");
    ASSERT_TRUE(sees("群主/管理员已禁止普通成员修改群昵称"));
    EXPECT_FALSE(isShown("请输入新的群内昵称"));

    click(server.accounts().at(me + 2).nickName());
    ASSERT_TRUE(sees("群管理员已禁止普通成员互相添加好友"));
    // With adding friends banned, the tap explains itself and opens the picture instead of a
    // profile, the avatarOnly case of the tap rule.
    WAIT_FOR(location() == "/photo_viewer");
    EXPECT_TRUE(routerProvider().location().query()["url"].text().startsWith("http"));
    routerProvider().pop();

    // The first pop above closed the picture, the next one closes the settings. The page is then
    // opened afresh under the key "id" instead of "groupId", and a new count is taken because
    // loaded() has been true since the first opening.
    joined.fields["isForbidViewMembers"] = true;
    routerProvider().pop();
    const int loads = server.requestCount("/group/notice/list");
    routerProvider().push(Path("/group_settings").with("id", joinedId));
    WAIT_FOR(server.requestCount("/group/notice/list") > loads);
    ASSERT_TRUE(seesNo(server.accounts().at(me + 2).nickName()));
    ASSERT_TRUE(sees(server.accounts().at(peer).nickName()));
    click("查看全部群成员");
    ASSERT_TRUE(sees("群管理员已禁止查看群成员列表"));
    EXPECT_EQ(location(), "/group_settings");
}

TEST_F(GroupSettingsJourney, ANonMemberAppliesWithAReason)
{
    devserver::Group& outside = world.createGroup("摄影爱好者", peer, {me + 2}, 30003);
    outside.fields["isApply"] = true;
    openSettings(30003);
    ASSERT_TRUE(sees("加入群聊"));
    EXPECT_FALSE(isShown("群二维码"));
    click("加入群聊");
    ASSERT_TRUE(sees("加群验证消息"));
    EXPECT_TRUE(textOf("请输入申请理由").startsWith("我是 "));

    server.faults().fail("/group/request/apply", "申请太频繁", 500, 1);
    // Only blanks are typed, and the refused form stays open with them. The second submission
    // therefore sends the same input, which must reach the server as the default reason "申请加入群聊".
    fill("请输入申请理由", "  ");
    click("提交申请");
    ASSERT_TRUE(sees("操作失败: 申请太频繁"));
    ASSERT_TRUE(sees("加群验证消息"));

    server.faults().answer("/group/request/apply", QJsonObject{{"status", 1}});
    click("提交申请");
    ASSERT_TRUE(sees("申请已提交，等待群主/管理员审核"));
    EXPECT_EQ(server.lastRequest("/group/request/apply").body["remark"].text(), "申请加入群聊");
    // Each opening of the form starts from the suggested reason.
    click("加入群聊");
    ASSERT_TRUE(sees("加群验证消息"));
    EXPECT_TRUE(textOf("请输入申请理由").startsWith("我是 "));
    click("取消");
    ASSERT_TRUE(sees("加入群聊"));
}

TEST_F(GroupSettingsJourney, TheOwnerRaisesTheGroupToATier)
{
    openSettings(ownedId);
    click("群升级");
    ASSERT_TRUE(sees("暂无生效中的会员"));
    click("确认升级");
    EXPECT_EQ(server.requestCount("/group/upgradeLevel"), 0);
    click("关闭");

    // The second tier has neither name nor limit, so it is listed as plain "会员群" without a number
    // of people. Picking it must send level 3, which shows that the first tier was not taken by
    // mistake.
    server.state<devserver::ActiveMembers>().byUser[me] = {
        QJsonObject{{"memberLevel", "2"}, {"memberName", "黄金会员群"}, {"groupMemberLimit", 1000}},
        QJsonObject{{"memberLevel", "3"}},
    };
    click("群升级");
    ASSERT_TRUE(sees("黄金会员群 (1000人)") && sees("会员群"));
    click("会员群");
    server.faults().fail("/group/upgradeLevel", "余额不足", 500, 1);
    click("确认升级");
    ASSERT_TRUE(sees("升级失败: 余额不足"));
    // The dialog outlives the failure and keeps the chosen tier, so confirming again is enough.
    click("确认升级");
    ASSERT_TRUE(sees("群等级升级成功"));
    EXPECT_EQ(server.lastRequest("/group/upgradeLevel").query["memberLevel"].text(), "3");
    EXPECT_EQ(Json(world.group(ownedId).fields)["groupLevel"].integer(), 3);
    ASSERT_TRUE(seesNo("选择需要升级的等级"));
}

TEST_F(GroupSettingsJourney, AnUnknownGroupShowsTheFallbacksAndTheRefusal)
{
    openSettings(39999);
    ASSERT_TRUE(sees("群聊不存在"));
    ASSERT_TRUE(sees("ID: 39999") && sees("暂无群公告") && sees("投诉举报"));
    EXPECT_FALSE(isShown("群聊信息加载失败"));
    WAIT_FOR(loaded());
    // Exactly one request: the refusal is accepted as the answer and the page does not ask again.
    EXPECT_EQ(server.requestCount("/group/find/39999"), 1);
}

TEST_F(GroupSettingsJourney, TheMemberListIsStoredAndOnlyThePreviewIsRead)
{
    devserver::Group& gear = world.createGroup("登山装备", peer, {me, me + 2}, 30004);
    launchSynced(narrowWindow);
    // A member whom memory has not met joins while the account looks away.
    gear.members[me + 3] = {.version = std::numeric_limits<qint64>::max() / 2};
    noticeLoads = server.requestCount("/group/notice/list");
    routerProvider().push(Path("/group_settings").with("groupId", gear.id));
    WAIT_FOR(loaded());
    ASSERT_TRUE(sees(server.accounts().at(me + 3).nickName()));
    EXPECT_EQ(await(db().read(store::getGroupMemberCount, currentUserId(), QString("30004"))), 4);
    // The row count above is 4, yet memory does not know the newcomer: the full list went to the
    // database, and the page read his name from there for the preview.
    EXPECT_FALSE(members().peek("30004").contains(QString::number(me + 3)));
}

TEST_F(GroupSettingsJourney, TheOpenPageFollowsAMemberWhoJoins)
{
    openSettings(ownedId);
    // The first load must be over, otherwise it could bring the new member itself and the test
    // would not show that the page follows the change.
    WAIT_FOR(loaded());
    ASSERT_TRUE(sees("4/4人"));
    world.changeMember(world.group(ownedId), me + 4, {});
    ASSERT_TRUE(sees("5/5人"));
    EXPECT_TRUE(sees(server.accounts().at(me + 4).nickName()));
}

TEST_F(GroupSettingsJourney, AJoinIsToldInTheChatUnlessTheGroupHidesMemberChanges)
{
    world.group(joinedId).fields["isCloseMemberChangeNotice"] = true;
    launchSynced(narrowWindow);
    routerProvider().push(Path("/chat").with("id", ownedChat));
    ASSERT_TRUE(sees("周六见"));
    const qsizetype joinedBefore = world.messageIds("group_30002").size();
    // The group that hides changes is altered first. Once the other group's notice is visible, a
    // message for this one would have had its chance to appear.
    world.changeMember(world.group(joinedId), me + 4, {});
    world.changeMember(world.group(ownedId), me + 4, {});
    const QString notice = server.accounts().at(me + 4).nickName() + "加入了群聊";
    ASSERT_TRUE(sees(notice));
    EXPECT_EQ(world.messageIds("group_30002").size(), joinedBefore);

    // A member who is changed, not let in, is no news.
    devserver::Member muted = world.group(ownedId).members.at(me + 4);
    muted.isMuted = true;
    const qsizetype ownedBefore = world.messageIds(ownedChat).size();
    world.changeMember(world.group(ownedId), me + 4, muted);
    EXPECT_EQ(world.messageIds(ownedChat).size(), ownedBefore);
}

TEST_F(GroupSettingsJourney, BesideTheChatTheGroupsNameAndBadgesAreWhole)
{
    world.group(ownedId).fields["isBfType"] = 1;
    world.group(ownedId).fields["groupLevel"] = 1;
    launchSynced(wideWindow);
    selectedSessionIdProvider().set(ownedChat);
    click("更多");
    ASSERT_TRUE(sees("群聊设置"));
    WAIT_FOR(loaded());
    int names = 0;
    for (const VipNameText* name : descendantsOf<VipNameText>(mainWindow()))
        if (name->isVisible() && name->paintedParts().value(0).text == u"周末爬山小分队") {
            ++names;
            EXPECT_GE(name->width(), name->sizeHint().width());
        }
    EXPECT_EQ(names, 2) << "the chat's title and the settings' card";
}

TEST_F(GroupSettingsJourney, TheSwitchesOpenAgainAsTheyWereLeft)
{
    openSettings(ownedId, wideWindow);
    WAIT_FOR(loaded());
    click("置顶聊天");
    ASSERT_TRUE(sees("已置顶聊天"));
    click("消息免打扰");
    ASSERT_TRUE(sees("已开启免打扰"));
    WAIT_FOR(session(ownedChat).isTop && session(ownedChat).isDnd);

    // On the desktop the card is shared from a dialog of its own size.
    click("分享该群聊");
    ASSERT_TRUE(sees("选择聊天"));
    EXPECT_EQ(ancestorOf<AppScaffold>(find("选择聊天").widget)->size(), QSize(520, 600));
    routerProvider().go("/");

    // Before the server answers: from memory at once, and from the conversation's row without memory.
    server.faults().stall("/group/find");
    // Each round opens the page while the group's answer is held back. With memory the switches
    // must be right at once, hence the check without waiting; without it they come from the
    // database, which may take a moment.
    for (const bool remembered : {true, false}) {
        SCOPED_TRACE(remembered);
        if (!remembered)
            groupSettingsMemory().remove(QString::number(ownedId));
        routerProvider().push(Path("/group_settings").with("groupId", ownedId));
        ASSERT_TRUE(sees("群聊设置"));
        if (remembered)
            EXPECT_TRUE(isOn("置顶聊天") && isOn("消息免打扰"));
        WAIT_FOR(isOn("置顶聊天") && isOn("消息免打扰"));
        routerProvider().go("/");
    }
    server.faults().clear("/group/find");
}

TEST_F(GroupSettingsJourney, TheConversationFollowsTheServersGroupAfterThePageHasClosed)
{
    launchSynced(narrowWindow);
    // Changed after the launch, so the device still has the old name and only the stalled answer
    // can bring the new one.
    world.group(ownedId).fields["name"] = "秋季爬山小分队";
    server.faults().stall("/group/find");
    routerProvider().push(Path("/group_settings").with("groupId", ownedId));
    WAIT_FOR(server.faults().stalledCount("/group/find") >= 1);
    routerProvider().pop();
    server.faults().clear("/group/find");
    WAIT_FOR(session(ownedChat).name == "秋季爬山小分队");
}

TEST_F(GroupSettingsJourney, WhatWasOpenedBeforeTheRolesSettledStillReloadsThePage)
{
    world.postNotice(world.group(joinedId), peer, "周四读第四章");
    launchSynced(narrowWindow);
    // The notices are the page's last request, so holding them keeps the load unfinished while the
    // member list is opened over it.
    server.faults().stall("/group/notice/list");
    routerProvider().push(Path("/group_settings").with("groupId", joinedId));
    ASSERT_TRUE(sees("退出群聊"));
    EXPECT_FALSE(isShown("群管理"));
    click("查看全部群成员");
    WAIT_FOR(location() == "/group_members");

    // The account has become a manager when the stalled load ends.
    await(db().write([me = currentUserId()](Db& db) {
        GroupMemberEntity row = store::getGroupMember(db, me, QString::number(joinedId), me).value();
        row.isManager = true;
        store::saveGroupMembers(db, {row});
    }));
    server.faults().clear("/group/notice/list");
    // The notice in memory shows that the stalled load has ended. The count is taken only after
    // that, so the next request can come only from returning to the page.
    WAIT_FOR(groupSettingsMemory().value(QString::number(joinedId)).notice == "周四读第四章");
    const int loads = server.requestCount("/group/notice/list");
    routerProvider().pop();
    WAIT_FOR(server.requestCount("/group/notice/list") > loads);
    ASSERT_TRUE(sees("群管理"));
}

TEST_F(GroupSettingsJourney, AnotherAccountSeesNothingOfTheFirstOnesGroups)
{
    openSettings(ownedId);
    ASSERT_TRUE(sees("周末爬山小分队"));
    // Memory must hold the group here, otherwise finding it empty after the logout would prove
    // nothing.
    WAIT_FOR(loaded() && groupSettingsMemory().find(QString::number(ownedId)));

    // A load that began for this account and ends after it has gone writes nothing.
    server.faults().stall("/group/notice/list");
    routerProvider().push(Path("/group_settings").with("groupId", joinedId));
    WAIT_FOR(server.faults().stalledCount("/group/notice/list") >= 1);
    // The logout happens while the second group's load is held at its last request. It empties the
    // memory of the first group, and releasing the answer afterwards must not bring in an entry
    // for the second.
    await(CurrentUserNotifier::instance().logout());
    EXPECT_FALSE(groupSettingsMemory().find(QString::number(ownedId)));
    server.faults().clear("/group/notice/list");
    EXPECT_FALSE(groupSettingsMemory().find(QString::number(joinedId)));
}

} // namespace
} // namespace ondrel::test
