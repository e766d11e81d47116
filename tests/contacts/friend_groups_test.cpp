/*
 * Runs the client against a devserver whose world each test fills, and drives the group pages by
 * their visible texts. Each test refuses a request first, then lets it pass, and checks the
 * screen, the body the server received and the stored friend rows. To play a second device, a test
 * puts the local rows and the sync cursor back to an earlier point and expects the changes alone
 * to restore the server's state. The world has to be filled before open(), which returns once all
 * three friends have reached the friends stream.
 */
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/sync_store.h"
#include "services/account/account_providers.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_groups.h"
#include "services/sync/sync_service.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

/// Three friends, none in a group, and a conversation, so that a restart asks only for the changes.
class FriendGroups : public WorldTest {
protected:
    FriendGroups()
    {
        for (const devserver::UserId other : {me + 2, me + 3})
            world.befriend(me, other);
        world.send(peer, chat, {"在吗"});
    }

    void open()
    {
        launchSynced(narrowWindow);
        WAIT_FOR(friendsStreamProvider().get().get().size() == 3);
    }

    // Reads the row from the database instead of the friends stream, so it also finds a friend
    // whom friendLimitProvider keeps out of the stream. It is empty when no row exists.
    static std::optional<FriendEntity> stored(devserver::UserId friendId)
    {
        return await(db().read(store::getFriend, currentUserId(), QString::number(friendId)));
    }
    // There are two levels of absence: a missing friend row makes value() throw and fails the
    // test, while a friend without a group gives an empty result. No group may be stored as null
    // or as 0, hence the value_or(0) in the checks.
    static std::optional<qint64> groupOf(devserver::UserId friendId) { return stored(friendId).value().groupId; }
    static QList<FriendGroupEntity> groups() { return friendGroupsStreamProvider().get().get(); }

    /// Forgets here what the server has stored since `cursor`, as a second device that has not heard of it yet.
    static void forgetSince(qint64 cursor, const std::function<void(Db&, const QString&)>& stateBefore)
    {
        // Rows and cursor change in the same write. Moving the cursor alone restores no older
        // rows, so stateBefore has to undo by hand whatever the replayed changes are expected to
        // bring back.
        await(db().write([=](Db& db) {
            stateBefore(db, currentUserId());
            store::updateSyncCursor(db, currentUserId(), {.friendSinceTime = cursor});
        }));
    }
    static qint64 friendCursor() { return await(SyncService::getCursor(currentUserId())).value().friendSinceTime; }
};

TEST_F(FriendGroups, AFriendIsMovedIntoAGroupCreatedForHim)
{
    world.home(me).friends[me + 2].fields["isSpecialCare"] = true;
    open();
    routerProvider().push(Path("/chat_settings").with("friendId", peer));
    click("设置好友分组");
    WAIT_FOR(location() == "/friend_group_select");
    ASSERT_TRUE(sees("默认分组 (无分组)") && sees("当前分组"));

    ASSERT_TRUE(refusesBlankThenTheServer({.field = "请输入新分组名称",
                                           .button = "创建",
                                           .path = "/friend/group/create",
                                           .blankRefusal = "请输入分组名称",
                                           .text = " 家人 ",
                                           .reason = "名称重复",
                                           .failure = "新建分组失败: 名称重复"}));
    // The refused name stays exactly as typed, spaces included, so the next click can send it
    // again.
    EXPECT_EQ(textOf("请输入新分组名称"), " 家人 ");

    // An answer without a usable id is followed by the whole friend data.
    WAIT_FOR(server.requestCount("/friend/bootstrap") == 2);
    // The trailing 1 limits the fault to one request. Waiting for the second bootstrap first fixes
    // the baseline, so the third can be put down to this answer.
    server.faults().answer("/friend/group/create", QJsonObject{{"groupId", "abc"}}, 1);
    click("创建");
    ASSERT_TRUE(sees("新建分组成功，同步列表中..."));
    WAIT_FOR(server.requestCount("/friend/bootstrap") == 3 && textOf("请输入新分组名称").isEmpty());

    fill("请输入新分组名称", " 家人 ");
    click("创建");
    ASSERT_TRUE(sees("新建分组成功"));
    // The spaces are cut only in what is sent: " 家人 " goes out as "家人".
    EXPECT_EQ(server.lastRequest("/friend/group/create").body["groupName"].text(), "家人");
    EXPECT_EQ(textOf("请输入新分组名称"), "");
    WAIT_FOR(groups().size() == 1);
    const qint64 family = groups().first().groupId;
    // Taken before the move, because the replay at the end expects both the new group and the move
    // to lie after this cursor.
    const qint64 cursor = friendCursor();

    server.faults().fail("/friend/group/move", "不行", 500, 1);
    click("家人");
    ASSERT_TRUE(sees("移动分组失败: 不行"));
    EXPECT_EQ(location(), "/friend_group_select");
    // The refused move must leave the stored row alone, and the page stays open for the second
    // click.
    EXPECT_EQ(groupOf(peer).value_or(0), 0);
    click("家人");
    ASSERT_TRUE(sees("已更新好友分组"));
    WAIT_FOR(location() == "/chat_settings");
    EXPECT_EQ(server.lastRequest("/friend/group/move").body,
              Json(QJsonObject{{"groupId", family}, {"friendIds", QJsonArray{peer}}, {"friendId", peer}}));
    EXPECT_EQ(groupOf(peer), family);
    ASSERT_TRUE(sees("家人"));

    // A friend outside the window is still ticked where he is.
    friendLimitProvider().set(1);
    WAIT_FOR(friendsStreamProvider().get().get().size() == 1);
    // Makes sure that the one friend left in the window is not the peer; otherwise the tick below
    // would prove nothing about a friend outside it.
    ASSERT_EQ(friendsStreamProvider().get().get().first().friendId, QString::number(me + 2));
    routerProvider().push(Path("/friend_group_select").with("friendId", peer));
    ASSERT_TRUE(sees("当前分组"));
    // The label belongs to the row whose vertical centre it shares, give or take 2 pixels.
    EXPECT_NEAR(find("当前分组").area.center().y(), find("家人").area.center().y(), 2);
    routerProvider().pop();

    // Another device hears of both through the changes.
    forgetSince(cursor, [family](Db& db, const QString& owner) { store::deleteFriendGroup(db, owner, family); });
    await(SyncService::instance().triggerContactsIncrementalSync(currentUserId()));
    WAIT_FOR(groups().size() == 1 && groupOf(peer) == family);
}

TEST_F(FriendGroups, AGroupIsFilledEmptiedAndDeleted)
{
    // Group and membership exist on the server before the launch, so they arrive with the first
    // sync and not through a page.
    world.home(me).friendGroups = {QJsonObject{{"groupId", 5}, {"groupName", "球友"}, {"sortNo", 1}}};
    world.home(me).friends[peer].fields["groupId"] = 5;
    open();
    WAIT_FOR(groupOf(peer) == 5);
    routerProvider().push(Path("/friend_group_manage").with("groupId", 5));
    ASSERT_TRUE(sees("管理分组: 球友") && sees("苏晚晴") && sees("移除"));
    EXPECT_FALSE(isShown("陈默"));

    click("添加成员");
    ASSERT_TRUE(sees("陈默") && sees("夏小满"));
    // The button appears only once someone is ticked, and then carries the count, as in "确认添加
    // (2)".
    EXPECT_FALSE(isShown("确认添加*"));
    click("陈默");
    click("夏小满");
    server.faults().fail("/friend/group/move", "不行", 500, 1);
    click("确认添加 (2)");
    ASSERT_TRUE(sees("添加失败: 不行"));
    // A failed move keeps both ticks, so the same click can be repeated without choosing again.
    EXPECT_EQ(findAll("已选择").size(), 2);
    click("确认添加 (2)");
    ASSERT_TRUE(sees("添加成功"));
    EXPECT_EQ(server.lastRequest("/friend/group/move").body,
              Json(QJsonObject{{"groupId", 5}, {"friendIds", QJsonArray{me + 2, me + 3}}}));
    ASSERT_TRUE(sees("陈默") && sees("夏小满") && sees("苏晚晴"));
    EXPECT_EQ(findAll("移除").size(), 3);
    EXPECT_EQ(groupOf(me + 3), 5);

    click("移除");
    ASSERT_TRUE(sees("移除成功"));
    WAIT_FOR(findAll("移除").size() == 2);
    // Leaving a group uses the same move request, with an empty groupId.
    EXPECT_EQ(server.lastRequest("/friend/group/move").body["groupId"], Json());
    const qint64 cursor = friendCursor();

    // Offline the group stays; then its friends return to no group, here and on another device.
    server.faults().drop("/friend/group/5");
    // The local group goes only after the server has agreed: a dropped request throws and the row
    // is still there. The fault has no count, so it is cleared before the second attempt.
    EXPECT_THROW(await(FriendGroupService::instance().remove(5)), std::exception);
    EXPECT_EQ(groups().size(), 1);
    server.faults().clear();
    await(FriendGroupService::instance().remove(5));
    // The page is still open on group 5 and falls back to the title for an unknown group.
    ASSERT_TRUE(sees("管理分组: 未知分组") && sees("该分组下暂无成员*"));
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_FALSE(groupOf(me + 2).value_or(0) || groupOf(me + 3).value_or(0));

    forgetSince(cursor, [](Db& db, const QString& owner) {
        store::saveFriendGroup(db, {.userId = owner, .groupId = 5, .groupName = "球友"});
        store::moveFriendsToGroup(db, owner, {QString::number(me + 2)}, 5);
    });
    // The planted group has to reach the stream first, or the final wait for no groups could pass
    // on the state before it.
    WAIT_FOR(groups().size() == 1);
    quit();
    // Counts from here on belong to the second launch, where the deletion must arrive through
    // /home/sync without a bootstrap.
    server.clearRequests();
    launchSynced(narrowWindow);
    EXPECT_EQ(server.requestCount("/friend/bootstrap"), 0);
    WAIT_FOR(server.requestCount("/home/sync") > 0 && groups().isEmpty() && !groupOf(me + 2).value_or(0));
}

} // namespace
} // namespace ondrel::test
