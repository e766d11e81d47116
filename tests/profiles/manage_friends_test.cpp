/*
 * Checks the rules that turn stored friends, groups and sessions into list rows, then the pages
 * built on them. The rule tests call plain functions with hand-made rows and need no app. The
 * journeys fill a test server's world, launch the app once through open(), tick rows by their
 * visible text and run batch actions. They then compare the request bodies, the server's world and
 * the local store, with one group sharing its number with a friend to show that the two are kept
 * apart.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/network/app_env.h"
#include "features/profile/pages/manage_rules.h"
#include "features/settings/pages/batch_manage_rules.h"
#include "services/account/account_providers.h"
#include "services/moments/orbiel_cache.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

TEST(ManageRules, RowsAreNamedByTheFirstNameThatIsNotEmpty)
{
    // The name is the remark, then showNickName, then nickname, then 用户_ with the id; an empty
    // string is skipped like a missing one. A beautifulMark of "0" counts as none, while "888888"
    // is shown in place of the id.
    const struct {
        FriendEntity row;
        QString name;
        QString detail;
    } friends[] = {
        {{.friendId = "7", .nickname = "阿七", .showNickName = "七哥", .remarkNickName = "老七"}, "老七", "ID: 7"},
        {{.friendId = "7", .nickname = "阿七", .showNickName = "七哥", .remarkNickName = ""}, "七哥", "ID: 7"},
        {{.friendId = "7", .nickname = "阿七", .beautifulMark = "0"}, "阿七", "ID: 7"},
        {{.friendId = "7", .beautifulMark = "888888", .isBfType = 1}, "用户_7", "ID: 888888"},
    };
    for (const auto& each : friends) {
        const BulkRow row = managedFriend(each.row);
        EXPECT_EQ(row.tile.name, each.name);
        // value(0) gives an empty item if there is no detail, so a missing one fails the
        // comparison instead of crashing the test.
        EXPECT_EQ(row.tile.detail.value(0).text, each.detail) << each.name.toStdString();
        EXPECT_TRUE(row.wearsFrame);
    }
    // Here the id decides, not the name.
    EXPECT_TRUE(managedFriend({.friendId = "2", .nickname = "谁都行"}).tile.isOfficial);

    // Seen by user 9: group 1 is his own, 2 and 4 are joined, and 3 is his but quit. Group 4 has
    // no name of any kind, so it is called after its id.
    const QList<GroupSummaryEntity> groups{
        {.groupId = "1", .ownerId = "9", .name = "甲", .remarkGroupName = ""},
        {.groupId = "2", .ownerId = "5", .name = "乙", .showGroupName = "乙群"},
        {.groupId = "3", .ownerId = "9", .quit = true},
        {.groupId = "4", .ownerId = "5"},
    };
    const ManagedGroups split = managedGroups(groups, "9");
    EXPECT_EQ(idsOf(split.created), QStringList{"1"}) << "a quit group is left out";
    EXPECT_EQ(idsOf(split.joined), QStringList({"2", "4"}));
    EXPECT_EQ(split.created[0].tile.name, "甲");
    EXPECT_EQ(split.created[0].tile.detail.value(0).text, "群主");
    EXPECT_EQ(split.joined[0].tile.name, "乙群");
    EXPECT_EQ(split.joined[1].tile.name, "群聊_4");
    EXPECT_TRUE(split.joined[1].tile.detail.isEmpty());
}

TEST(ManageRules, TheSearchIsAsTyped)
{
    const QList<BulkRow> rows{managedFriend({.friendId = "1", .nickname = "Alice 王"}),
                              managedFriend({.friendId = "2", .nickname = "bob"})};
    // Blank text filters nothing, but other text is not trimmed: "A" finds Alice and " A" finds
    // nobody. Case counts, and the made-up name 用户 matches nothing here.
    const std::pair<QString, QStringList> cases[] = {
        {"", {"1", "2"}}, {"   ", {"1", "2"}}, {"A", {"1"}}, {" A", {}},
        {"alice", {}},    {"e 王", {"1"}},     {"b", {"2"}}, {"用户", {}},
    };
    for (const auto& [text, ids] : cases)
        EXPECT_EQ(idsOf(matching(rows, text)), ids) << text.toStdString();
}

TEST(BatchManageRules, GroupKeysAreMarkedAndSplitOff)
{
    // A friend's key is the targetId, or the whole session id if that is missing. A group's key is
    // G_ and its number, taken from the session id if need be: group_89 gives G_89.
    const std::pair<SessionEntity, QString> keys[] = {
        {{.sessionId = "p2p_1002_9", .type = 1, .targetId = "1002"}, "1002"},
        {{.sessionId = "p2p_1003_9", .type = 1}, "p2p_1003_9"},
        {{.sessionId = "group_88", .type = 2, .targetId = "88"}, "G_88"},
        {{.sessionId = "group_89", .type = 2}, "G_89"},
    };
    for (const auto& [session, key] : keys)
        EXPECT_EQ(sessionKeyOf(session), key) << session.sessionId.toStdString();

    // The mark decides the list and is cut off, so G_88 is sent as group 88. Without it a friend
    // and a group of the same number would have the same key.
    const DndTargets targets = dndTargetsOf({"G_88", "1002", "p2p_1003_9", "G_89"});
    EXPECT_EQ(targets.friendIds, QStringList({"1002", "p2p_1003_9"}));
    EXPECT_EQ(targets.groupIds, QStringList({"88", "89"}));
    EXPECT_TRUE(dndTargetsOf({"1002"}).groupIds.isEmpty());

    // A group's title goes before its name, and below an empty headImage falls back to the avatar.
    EXPECT_EQ(sessionRow({.name = "名", .avatar = "", .type = 2, .title = "标题"}).tile.name, "标题");
    EXPECT_TRUE(sessionRow({.name = "名", .type = 1}).tile.avatar.isEmpty()) << "the placeholder";
    EXPECT_EQ(sessionRow({.avatar = "http://a/1.png", .headImage = ""}).tile.avatar, "http://a/1.png");
    // A friend or a group without a picture wears the generated one of its id.
    qputenv("ONDREL_CARTOON_AVATAR_URL", "http://127.0.0.1:9");
    // The environment belongs to the whole process, so the address is removed again for the tests
    // that follow.
    atTestEnd([] { qunsetenv("ONDREL_CARTOON_AVATAR_URL"); });
    ASSERT_FALSE(AppEnv::cartoonAvatarUrl("7").isEmpty());
    EXPECT_EQ(friendRow({.friendId = "7"}).tile.avatar, AppEnv::cartoonAvatarUrl("7"));
    EXPECT_EQ(friendRow({.friendId = "7", .headImage = "http://a/7.png"}).tile.avatar, "http://a/7.png");
    EXPECT_EQ(groupRow({.groupId = "88"}).tile.avatar, AppEnv::cartoonAvatarUrl("88"));
}

/// The texts of a list's items, sorted: the pages send in the store's order.
QStringList sorted(const Json& list)
{
    QStringList texts;
    for (const Json& item : list.items())
        texts.append(item.text());
    texts.sort();
    return texts;
}

/// `me` with four friends besides `peer`, two of them remarked alike, and groups of his own and of others'. Group
/// 10003 has the number of the friend `me + 2`, with whom `me` has a chat.
class ManageJourney : public WorldTest {
protected:
    // The remarks go into the server's own fields before launch, so the pages get them through the
    // sync. Peer owns the two joined groups and `me` owns the third, which puts them on different
    // tabs.
    ManageJourney()
    {
        for (const devserver::UserId other : {me + 2, me + 3, me + 4, me + 5})
            world.befriend(me, other);
        world.home(me).friends[me + 3].fields["remarkNickName"] = "球友甲";
        world.home(me).friends[me + 4].fields["remarkNickName"] = "球友乙";
        world.home(me).friends[me + 5].fields["remarkNickName"] = "同事";
        world.home(me).friends[me + 2].fields["remarkNickName"] = "小夏";
        world.send(me + 2, devserver::World::chatOf(me, me + 2), {"同号的人"});
        world.send(peer, chat, {"在吗"});
        // The fixed id is passed when the group is made, and the returned group gives the chat to
        // write to.
        world.send(peer, devserver::World::chatOf(world.createGroup("登山群", peer, {me}, sameNumber)), {"周六见"});
        world.createGroup("读书会", peer, {me}, 30012);
        world.createGroup("家庭群", me, {peer}, 30013);
    }

    // Launches the app, so it is called once per test. Both chats with the number 10003 must be
    // stored first, or a later check that one of them survived would prove nothing.
    void open(const char* route)
    {
        launchSynced(narrowWindow);
        WAIT_FOR(!messages(devserver::World::chatOf(me, me + 2)).isEmpty() && !messages("group_10003").isEmpty());
        routerProvider().push(Path(route));
    }

    // Takes element 0 of the requests to the path, and an empty body if there are none. Where a
    // path is used twice, the tests read .last() instead.
    Json lastBody(const QString& path) const { return server.requests(path).value(0).body; }

    static constexpr qint64 sameNumber = me + 2;
};

TEST_F(ManageJourney, FriendsAreSearchedTickedSilencedAndDeletedInOneRequest)
{
    open("/manage_friends");
    ASSERT_TRUE(sees("管理所有好友") && sees("球友甲") && sees("小夏"));
    ASSERT_TRUE(sees("搜索好友"));
    EXPECT_TRUE(sees("ID: " + QString::number(me + 3)));
    // Ticked before the search so that it stays ticked but hidden. The search then leaves two
    // rows, and 全选 ticks just those.
    click("小夏");
    fill("搜索好友", "球友");
    ASSERT_TRUE(seesNo("小夏"));
    click("全选");
    ASSERT_TRUE(sees("取消全选"));

    click("一键免打扰");
    ASSERT_TRUE(sees("已对 2 名好友开启免打扰"));
    // The label returning to 全选 shows that a success clears the ticks, which is why they are set
    // again below.
    ASSERT_TRUE(sees("全选"));
    // The friend ticked before the search is not shown, so not sent; the ids go as integers.
    const Json silenced = lastBody("/session/dnd/batch");
    EXPECT_EQ(sorted(silenced["friendIds"]), QStringList({"10004", "10005"}));
    EXPECT_TRUE(silenced["friendIds"].items().value(0).isNumber() && silenced["isDnd"].isTrue() &&
                !silenced["groupIds"].isPresent());
    EXPECT_TRUE(world.home(me).conversations[devserver::World::chatOf(me, me + 3)].isDnd);

    // A failed delete keeps the ticks for another try.
    click("全选");
    server.faults().fail("/friend/batch/delete", "网络繁忙", 500, 1);
    click("删除好友");
    ASSERT_TRUE(sees("确定要删除选中的 2 名好友吗？删除后不可恢复。"));
    click("确定删除");
    ASSERT_TRUE(sees("删除失败: 网络繁忙"));
    ASSERT_TRUE(sees("取消全选"));

    PosterDTO kept;
    kept.id = "1";
    OrbielCache::keep(currentUserId(), {kept});
    click("删除好友");
    click("确定删除");
    ASSERT_TRUE(sees("已成功删除 2 名好友"));
    EXPECT_TRUE(OrbielCache::kept().isEmpty()) << "the feed forgets its moments with the friends";
    // The refused request and the repeated one; the body checked next is that of the second.
    EXPECT_EQ(server.requestCount("/friend/batch/delete"), 2);
    const Json deleted = server.requests("/friend/batch/delete").last().body;
    EXPECT_EQ(sorted(deleted["friendIds"]), QStringList({"10004", "10005"}));
    // This request carries its ids as text, unlike the integers of the silencing above.
    EXPECT_TRUE(deleted["friendIds"].items().value(0).isText());
    // The reload shows every friend left, though the search still stands in its field, and nothing is ticked.
    ASSERT_TRUE(sees("小夏") && sees("同事"));
    ASSERT_TRUE(seesNo("球友甲"));
    EXPECT_EQ(textOf("搜索好友"), "球友");
    EXPECT_TRUE(isShown("全选"));
    EXPECT_FALSE(isShown("取消全选"));
    const QList<FriendEntity> left = await(db().read(store::getAllFriends, currentUserId()));
    // Peer and four others make five friends, and two were deleted.
    EXPECT_EQ(left.size(), 3);
    EXPECT_TRUE(messages(devserver::World::chatOf(me, me + 3)).isEmpty());
    EXPECT_TRUE(world.home(me).friends.at(me + 3).ended);

    fill("搜索好友", "没有这个人");
    ASSERT_TRUE(sees("暂无好友"));
    // Nothing is ticked after the reload, so the page asks for a choice.
    click("一键免打扰");
    ASSERT_TRUE(sees("请先选择好友"));
}

TEST_F(ManageJourney, JoinedGroupsAreQuitAndLeaveTheListWhileTheChatOfTheSameNumberStays)
{
    open("/manage_groups");
    ASSERT_TRUE(sees("我加入的群聊 (2)") && sees("我创建的群聊 (1)"));
    ASSERT_TRUE(sees("登山群") && sees("读书会"));
    click("登山群");
    click("一键退群");
    ASSERT_TRUE(sees("确定要退出选中的 1 个群聊吗？"));
    click("确定退群");
    ASSERT_TRUE(sees("已成功退出 1 个群聊"));
    ASSERT_TRUE(sees("我加入的群聊 (1)"));
    ASSERT_TRUE(seesNo("登山群"));
    // The group id goes as an integer here, and the body holds nothing else.
    EXPECT_EQ(lastBody("/group/quit/batch"), Json(QJsonObject{{"groupIds", QJsonArray{sameNumber}}}));
    EXPECT_FALSE(world.group(sameNumber).has(me));
    EXPECT_TRUE(messages("group_10003").isEmpty());
    // Friend and group are both 10003, so only the kind of chat tells which messages have to go.
    EXPECT_EQ(contents(devserver::World::chatOf(me, me + 2)), QStringList{"同号的人"});
    // The row stays in the store with quit set, and managedGroups leaves such rows out of the
    // list.
    EXPECT_TRUE(await(db().read(store::getGroupSummary, currentUserId(), "10003")).value().quit);

    // The created tab has its own ticks and no quit.
    click("我创建的群聊 (1)");
    ASSERT_TRUE(sees("家庭群") && sees("群主"));
    // Quitting is offered only for joined groups, not for those `me` created.
    ASSERT_TRUE(seesNo("一键退群"));
    click("一键免打扰");
    ASSERT_TRUE(sees("请先选择要免打扰的群聊"));
    click("全选");
    click("一键免打扰");
    ASSERT_TRUE(sees("已对 1 个群聊开启免打扰"));
    EXPECT_EQ(lastBody("/session/dnd/batch"), Json(QJsonObject{{"groupIds", QJsonArray{30013}}, {"isDnd", true}}));
    ASSERT_TRUE(sees("全选"));

    // A search narrows both tabs, but the counts stay.
    fill("搜索群聊", "读");
    // The search holds across tabs: 读 matches no created group but finds 读书会 among the joined,
    // whose title still counts 1.
    ASSERT_TRUE(sees("暂无创建的群聊"));
    click("我加入的群聊 (1)");
    ASSERT_TRUE(sees("读书会"));
}

TEST_F(ManageJourney, BatchManageTicksBelongToTheTabAndSplitFriendsFromGroups)
{
    open("/batch_manage");
    ASSERT_TRUE(sees("批量管理") && sees("会话免打扰"));
    ASSERT_TRUE(sees("登山群") && sees("已选 0 项"));
    click("批量免打扰");
    ASSERT_TRUE(sees("请先选择项"));
    click("登山群");
    click(server.accounts().at(peer).nickName());
    ASSERT_TRUE(sees("已选 2 项"));
    // Changing the tab drops the ticks, so coming back means ticking both rows again before the
    // next action.
    click("删除好友");
    ASSERT_TRUE(sees("已选 0 项") && sees("批量删除"));
    click("会话免打扰");
    click("登山群");
    click(server.accounts().at(peer).nickName());
    server.faults().fail("/session/dnd/batch", "网络繁忙", 500, 1);
    click("批量免打扰");
    ASSERT_TRUE(sees("操作失败: 网络繁忙"));
    // A refused request keeps the ticks, so the second click sends the same two without choosing
    // again.
    ASSERT_TRUE(sees("已选 2 项"));
    click("批量免打扰");
    ASSERT_TRUE(sees("已批量设置免打扰"));
    ASSERT_TRUE(sees("已选 0 项"));
    // The first request was the refused one, so the last is read. On this page ids go as text, and
    // 10003 must be listed as a group although a friend has that number too.
    EXPECT_EQ(server.requests("/session/dnd/batch").last().body,
              Json(QJsonObject{{"friendIds", QJsonArray{QString::number(peer)}},
                               {"groupIds", QJsonArray{QString::number(sameNumber)}},
                               {"isDnd", true}}));

    click("退出群聊");
    click("读书会");
    // The same button does what the tab says: here it quits groups, on the next tab it deletes
    // friends. Neither asks for confirmation, unlike the manage pages.
    click("批量删除");
    ASSERT_TRUE(sees("已批量退出群聊"));
    ASSERT_TRUE(seesNo("读书会"));
    EXPECT_EQ(lastBody("/group/quit/batch"), Json(QJsonObject{{"groupIds", QJsonArray{"30012"}}}));

    click("删除好友");
    click("同事");
    click("批量删除");
    ASSERT_TRUE(sees("已批量删除好友"));
    ASSERT_TRUE(seesNo("同事"));
    // The server keeps the friendship's entry and marks it as ended, so at() still finds it.
    EXPECT_TRUE(world.home(me).friends.at(me + 5).ended);
}

} // namespace
} // namespace ondrel::test
