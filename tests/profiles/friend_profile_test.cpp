/*
 * Drives the user settings page and the blacklist page of the whole app against a test server,
 * then checks four places: the request sent, the server's world, the local store and the screen.
 * The fixture fills the world first; the first open() launches the app and waits until that data
 * is stored, and later calls only stack another page. Clicks and checks go by visible text, so
 * renaming a label breaks them. The last test needs no app and calls the blacklist rules directly.
 */
#include "core/common/clock.h"
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/network/app_env.h"
#include "features/settings/pages/blacklist_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/user_profile_memory.h"
#include "services/moments/orbiel_cache.h"
#include "shared/widgets/setting_list_tile.h"
#include "support/world_test.h"

#include <QDateTime>

namespace ondrel::test {
namespace {

/// `me` with the friend `peer`, and with a friend and a group that share the number 77, each with a message.
class FriendSettings : public WorldTest {
protected:
    // The world has to be filled here, before open() launches the app and syncs. The ids used
    // below are already set, since in-class initialisers run before this body.
    FriendSettings()
    {
        server.accounts().add({.id = 77, .profile = {{"nickName", "阿七"}}});
        world.befriend(me, 77);
        world.createGroup("七七群", me, {77}, 77);
        // User 77 writes to both chats, so a deletion that went by the bare number would show up
        // as a lost message in the other one.
        for (const QString& id : {sevens, group})
            world.send(77, id, {.content = "早", .time = nowMs() - 60'000});
        world.send(peer, chat, {"在吗"});
    }

    void open(devserver::UserId user)
    {
        // std::exchange hands back the old flag, so only the first call launches. Waiting for the
        // rows keeps a test from counting messages before the sync has stored them.
        if (!std::exchange(m_launched, true)) {
            launchSynced(narrowWindow);
            WAIT_FOR(messageCount(sevens) == 1 && messageCount(group) == 1 && !session(chat).sessionId.isEmpty());
        }
        // Each call pushes one more page on top of the last; a test that wants the earlier page
        // gone has to pop it itself.
        routerProvider().push(Path("/user_settings").with("friendId", user));
        ASSERT_TRUE(sees("用户设置"));
    }

    // Empty when the signed-in user has no such friend in the local store. Tests that call value()
    // on it expect the friend to be there.
    static std::optional<FriendEntity> stored(devserver::UserId friendId)
    {
        return await(db().read(store::getFriend, currentUserId(), QString::number(friendId)));
    }
    // Counts one page of the chat, which is enough here because no chat holds more than one
    // message.
    static qsizetype messageCount(const QString& id)
    {
        return await(db().read(store::getMessagePage, currentUserId(), id, 9)).size();
    }
    // The title is only a label, so the state is read from the switch tile around it. The title
    // has to be on screen.
    static bool isOn(const QString& title) { return ancestorOf<AppSwitchTile>(find(title).widget)->isChecked(); }
    static bool blocked(devserver::UserId user)
    {
        return await(db().read(store::isBlacklisted, currentUserId(), QString::number(user)));
    }

    const QString sevens = devserver::World::chatOf(me, 77);
    const QString group = "group_77";
    const QString peerName = server.accounts().at(peer).nickName();

private:
    // Set by the first open() and never reset, so the app launches once per test.
    bool m_launched = false;
};

TEST_F(FriendSettings, ARemarkReachesTheChatsAndFallsBackWhenRefused)
{
    open(peer);
    // A friend's nickname shows even where it is also the shown name.
    ASSERT_TRUE(sees("暂无备注") && sees("默认分组") && sees("删除翎友") && sees("昵称:  " + peerName));
    EXPECT_FALSE(isShown("加为好友"));

    click("设置备注");
    WAIT_FOR(location() == "/edit_remark");
    // Popping with a value stands in for the edit page returning a remark. The spaces must be
    // trimmed before sending: "  阿苏 " arrives as "阿苏".
    routerProvider().pop(QString("  阿苏 "));
    ASSERT_TRUE(sees("备注修改成功"));
    EXPECT_EQ(server.lastRequest("/friend/update/remark").body["remarkNickName"].text(), "阿苏");
    EXPECT_EQ(session(chat).name, "阿苏");
    ASSERT_TRUE(sees("阿苏") && sees("昵称:  " + peerName) && sees("ID:  *"));

    // The final 1 limits the fault to a single request, so the remark change after this one goes
    // through again.
    server.faults().fail("/friend/update/remark", "不行", 500, 1);
    click("设置备注");
    WAIT_FOR(location() == "/edit_remark");
    routerProvider().pop(QString("老苏"));
    ASSERT_TRUE(sees("修改备注失败"));
    ASSERT_TRUE(seesNo("老苏"));
    EXPECT_EQ(session(chat).name, "阿苏");

    // An emptied remark stores the nickname, which the row does not repeat.
    click("设置备注");
    WAIT_FOR(location() == "/edit_remark");
    routerProvider().pop(QString(""));
    ASSERT_TRUE(sees("暂无备注"));
    WAIT_FOR(server.lastRequest("/friend/update/remark").body["remarkNickName"].text() == peerName);
}

TEST_F(FriendSettings, MomentsSwitchesReachTheServerAndTheStoreOrFlipBack)
{
    open(peer);
    click("不让他看我的动态");
    WAIT_FOR(stored(peer).value().noAllowHimLook);
    // The whole body is compared, so an extra or missing field fails too.
    EXPECT_EQ(server.lastRequest("/friend/noAllowHimLook").body,
              Json(QJsonObject{{"friendId", peer}, {"noAllowHimLook", true}}));
    EXPECT_TRUE(Json(world.home(me).friends[peer].fields)["noAllowHimLook"].isTrue());
    EXPECT_TRUE(isOn("不让他看我的动态"));

    server.faults().fail("/friend/noLookHim", "不行", 500, 1);
    click("不看她的动态");
    ASSERT_TRUE(sees("设置失败"));
    // The switch moves on the click and goes back once the refusal is handled, which may come
    // after the notice; hence the wait.
    WAIT_FOR(!isOn("不看她的动态"));
    EXPECT_FALSE(stored(peer).value().noLookHim);

    // How the server may write a switch.
    const std::pair<QJsonValue, bool> answers[] = {{1, true}, {"True", true}, {2, false}, {"yes", false}};
    // Each round closes the previous page, changes the field on the server and clears the request
    // log, so the count of 1 belongs to the page just opened. The order of the answers matters:
    // "True" leaves the store at true, so 2 has to overwrite it with false.
    for (const auto& [value, on] : answers) {
        routerProvider().pop();
        world.home(me).friends[77].fields["noLookHim"] = value;
        server.clearRequests();
        open(77);
        WAIT_FOR(server.requestCount("/friend/find/77") == 1 && stored(77).value().noLookHim == on);
        WAIT_FOR(isOn("不看她的动态") == on);
    }
}

TEST_F(FriendSettings, AStrangerGetsTheRowsOfAnybodyAndAnEmptyIdShowsNothingOfAnybody)
{
    // The row of a blocked user keeps the service's own values.
    const devserver::UserId stranger =
        server.accounts()
            .add({.profile = {{"nickName", "路人甲"}, {"vipStatus", "2"}, {"memberLevel", 3}, {"isBfType", 2}}})
            .id;
    open(stranger);
    ASSERT_TRUE(sees("路人甲") && sees("加为好友") && sees("查找聊天记录"));
    EXPECT_EQ(server.requestCount(Path("/user/find").segment(stranger).toString()), 1);
    EXPECT_FALSE(isShown("删除翎友") || isShown("设置备注") || isShown("不看她的动态"));
    EXPECT_FALSE(stored(stranger));
    click("加入黑名单");
    ASSERT_TRUE(sees("已加入黑名单"));
    // blocked() tells only whether a row exists, so the row itself is read to compare its values.
    const BlacklistEntity row = await(db().read([owner = currentUserId(), id = QString::number(stranger)](Db& db) {
                                    return db.first<BlacklistEntity>("user_id = ?1 AND target_user_id = ?2", owner, id);
                                })).value();
    EXPECT_EQ(std::pair(row.vipStatus, row.isBfType), std::pair(2, 2));
    click("加为好友");
    WAIT_FOR(location() == "/add_friend");
    routerProvider().pop();

    // A friend who ends the friendship elsewhere becomes anybody, and the rows that went stay gone.
    open(peer);
    ASSERT_TRUE(sees("删除翎友"));
    // Nothing is clicked here: the open page has to change by itself when the other side ends the
    // friendship.
    world.unfriend(peer, me);
    ASSERT_TRUE(sees("加为好友"));
    EXPECT_FALSE(isShown("删除翎友") || isShown("设置备注"));
    click("加入黑名单");
    ASSERT_TRUE(sees("已加入黑名单"));
    WAIT_FOR(isOn("加入黑名单"));
    routerProvider().pop();

    // Without a friendId the page shows placeholders, and copying the ID must not claim success.
    routerProvider().push("/user_settings");
    ASSERT_TRUE(sees("未知用户") && sees("ID:  --"));
    click("复制ID");
    ASSERT_TRUE(sees("加为好友"));
    EXPECT_FALSE(isShown("ID已复制"));
}

TEST_F(FriendSettings, BlockingTakesTheChatAwayAndTheBlacklistUnblocksAndSearches)
{
    const devserver::UserId faceless = server.accounts().add({.profile = {{"nickName", "无图"}}}).id;
    // Seeded before open(), so the entry is on the server when the app launches. The time is in
    // seconds.
    world.home(me).blacklist[faceless] = {.fields = {{"blackTime", 1'700'000'000}}, .changedAt = world.stamp()};
    open(peer);
    server.faults().fail("/blacklist/add", "不行", 500, 1);
    click("加入黑名单");
    ASSERT_TRUE(sees("操作失败: 不行"));
    // A refusal with any other text undoes the click: the switch is off again and the store has no
    // row.
    EXPECT_FALSE(isOn("加入黑名单") || blocked(peer));

    // A server that has him already counts as done.
    server.faults().fail("/blacklist/add", "该用户已在黑名单中", 500, 1);
    click("加入黑名单");
    ASSERT_TRUE(sees("已加入黑名单"));
    EXPECT_EQ(server.lastRequest("/blacklist/add").query["userId"].text(), QString::number(peer));
    WAIT_FOR(blocked(peer) && session(chat).sessionId.isEmpty());
    EXPECT_TRUE(isOn("加入黑名单"));

    routerProvider().push("/blacklist");
    ASSERT_TRUE(sees("黑名单") && sees(peerName) && sees("无图"));
    // The expected text comes from the same function the page is checked against, so the test does
    // not depend on the local time zone.
    ASSERT_TRUE(sees("拉黑时间: " + blacklistTimeText(1'700'000'000)));
    // The end of an id is enough to find its row. This relies on peer having those three digits in
    // neither his name nor his id.
    fill("搜索", QString::number(faceless).right(3));
    ASSERT_TRUE(seesNo(peerName));
    EXPECT_TRUE(isShown("无图"));
    fill("搜索", " 无图X ");
    ASSERT_TRUE(sees("暂无黑名单"));
    fill("搜索", "");
    ASSERT_TRUE(sees(peerName));

    server.faults().fail("/blacklist/remove", "不行", 500, 1);
    click("解除");
    ASSERT_TRUE(sees("解除失败: 不行"));
    EXPECT_TRUE(blocked(peer));
    click("解除");
    ASSERT_TRUE(sees("已解除黑名单"));
    // Two users are listed, so the query shows that the click removed peer and not the other one.
    EXPECT_EQ(server.lastRequest("/blacklist/remove").query["userId"].text(), QString::number(peer));
    ASSERT_TRUE(seesNo(peerName));
    EXPECT_FALSE(blocked(peer));
    // The server keeps the entry and marks it as ended.
    EXPECT_TRUE(world.home(me).blacklist[peer].ended);

    // The settings below follow the store again, whatever they changed themselves.
    routerProvider().pop();
    ASSERT_TRUE(sees("用户设置"));
    WAIT_FOR(!isOn("加入黑名单"));
}

TEST_F(FriendSettings, ClearingLeavesTheGroupOfTheSameNumber)
{
    open(77);
    // Lets the page's own request arrive before the log is cleared. After that, anything but a GET
    // would mean that clearing the chat had reached the server, while it should stay local.
    WAIT_FOR(server.requestCount("/friend/find/77") == 1);
    server.clearRequests();
    click("清空聊天记录");
    click("清空");
    ASSERT_TRUE(sees("聊天记录已清空"));
    EXPECT_EQ(messageCount(sevens), 0);
    EXPECT_EQ(messageCount(group), 1);
    for (const devserver::Request& request : server.requests())
        EXPECT_EQ(request.method, "GET") << request.path.toStdString();
}

TEST_F(FriendSettings, DeletingTakesTheChatOnlyWhenAsked)
{
    open(77);
    // Planted so that its absence after the delete proves something; the refused attempt comes
    // first and must leave the friend stored.
    UserProfileMemory::profiles().put(UserProfileMemory::profiles().account(), "77",
                                      {.person = {.userId = "77"}, .facts = QJsonObject{{"id", 77}}});
    server.faults().fail("/friend/delete", "不行", 500, 1);
    click("删除翎友");
    click("确定删除");
    ASSERT_TRUE(sees("操作失败: 不行"));
    ASSERT_TRUE(sees("删除翎友"));
    EXPECT_TRUE(stored(77));

    PosterDTO kept;
    kept.id = "1";
    // One kept moment makes the later isEmpty() check meaningful.
    OrbielCache::keep(currentUserId(), {kept});
    click("删除翎友");
    click("确定删除");
    ASSERT_TRUE(sees("删除好友成功"));
    EXPECT_TRUE(OrbielCache::kept().isEmpty()) << "the feed forgets its moments with the friend";
    WAIT_FOR(location() == "/");
    EXPECT_EQ(server.lastRequest("/friend/delete/77").query["isSaveSession"].text(), "false");
    EXPECT_FALSE(stored(77));
    EXPECT_FALSE(UserProfileMemory::profiles().find("77"));
    EXPECT_TRUE(session(sevens).sessionId.isEmpty());
    EXPECT_EQ(messageCount(sevens), 0);
    EXPECT_EQ(messageCount(group), 1);
    EXPECT_TRUE(world.home(me).friends[77].ended);

    // Keeping the conversation.
    open(peer);
    click("删除翎友");
    // The box starts ticked, as the delete above removed the chat without touching it. This click
    // unticks it.
    click("是否同时从会话列表移除");
    click("确定删除");
    // The three are the refused delete, the accepted one for 77 and this one, so paths that go on
    // with an id are counted too. Here isSaveSession travels in the body, above it was in the
    // query.
    WAIT_FOR(server.requestCount("/friend/delete") == 3);
    EXPECT_TRUE(server.lastRequest("/friend/delete").body["isSaveSession"].isTrue());
    WAIT_FOR(!stored(peer));
    EXPECT_EQ(messageCount(chat), 1);
    EXPECT_FALSE(session(chat).sessionId.isEmpty());
}

TEST(BlacklistRules, TheSearchTheTimeAndTheRow)
{
    const QList<BlacklistEntity> rows{{.targetUserId = "1234", .nickname = "abc"}, {.targetUserId = "567"}};
    // A query matches any part of the name or the id, with case respected: "23" finds 1234, while
    // "AB" does not find "abc".
    const std::pair<const char*, QStringList> searches[] = {
        {"", {"1234", "567"}}, {"ab", {"1234"}}, {"AB", {}}, {"56", {"567"}}, {"23", {"1234"}}};
    for (const auto& [query, ids] : searches) {
        QStringList found;
        for (const BlacklistEntity& row : blacklistMatches(rows, query))
            found.append(row.targetUserId);
        EXPECT_EQ(found, ids) << query;
    }

    const qint64 seconds = QDateTime(QDate(2024, 3, 5), QTime(9, 7)).toSecsSinceEpoch();
    EXPECT_EQ(blacklistTimeText(seconds), "2024-03-05 09:07");
    // Seconds and milliseconds must give the same text; the size of the number tells them apart.
    EXPECT_EQ(blacklistTimeText(seconds * 1000), "2024-03-05 09:07");
    // Zero, negative values and times within the first weeks of 1970 count as no time at all.
    for (const qint64 none : {qint64(0), qint64(-5), qint64(3600'000), qint64(86'400)})
        EXPECT_EQ(blacklistTimeText(none), "未知") << none;

    qputenv("ONDREL_CARTOON_AVATAR_URL", "http://avatars.test");
    const ContactTile faceless = blacklistTile(rows[1]);
    EXPECT_EQ(faceless.name, "567");
    EXPECT_EQ(faceless.avatar, AppEnv::cartoonAvatarUrl("567"));
    // Two empty addresses would also be equal, so this makes sure that one was really generated.
    EXPECT_FALSE(faceless.avatar.isEmpty());
    const ContactTile pictured = blacklistTile({.targetUserId = "9", .nickname = "甲", .headImageThumb = "http://a/b"});
    EXPECT_EQ(pictured.name, "甲");
    EXPECT_EQ(pictured.avatar, "http://a/b");
}

} // namespace
} // namespace ondrel::test
