/*
 * Runs the client against the devserver and checks what the first bootstrap, later incremental
 * syncs and pushed frames leave in the store and the providers. The tests shape the server's
 * world, often hold back or replace one of its answers, sign in, and wait until the client has
 * synced before they compare. The last test does without a sign-in: it merges single server rows
 * straight into stored sessions.
 */
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/web_socket_manager.h"
#include "services/account/current_user_notifier.h"
#include "services/connection/network_diagnosis_service.h"
#include "services/connection/network_status_notifier.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/contacts/contacts_provider.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/message/message_providers.h"
#include "services/message/session_memory_manager.h"
#include "services/message/session_preview_coalescer.h"
#include "services/people/group_members.h"
#include "services/sync/sync_rows.h"
#include "services/sync/sync_service.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

using devserver::World;

const QString owner = "10001";

class Sync : public WorldTest {
protected:
    // Each test of this fixture starts with one message in the chat, unread at sign-in, and the
    // later counts build on it: one more message makes 2, three more make 4.
    Sync() { world.send(peer, chat, {"你好"}); }

    void synchronise()
    {
        // The wait comes first, so the sync triggered after it starts from a settled client and
        // can fetch the test's latest changes to the world.
        waitUntilSynced();
        await(SyncService::instance().triggerSync(owner));
    }

    static QStringList listed()
    {
        return valuesOf(sessionsWithDetailStreamProvider()->get(),
                        [](const SessionWithDetail& row) { return row.session.sessionId; });
    }
};

TEST_F(Sync, AFirstSignInFillsTheStoreStepByStep)
{
    const QString answering = World::chatOf(world.createGroup("甲", me, {peer}, 7));
    const QString failing = World::chatOf(world.createGroup("乙", me, {peer}, 8));
    world.send(peer, answering, {"群里好"});
    world.touch(me, failing).isTop = true;
    // In the world group 8 has two members, so the count of 1 checked below can only be this row,
    // which must outlive the failed fetch.
    await(db().write(store::saveGroupMembers, QList{GroupMemberEntity{owner, "8", "99"}}));
    server.faults().fail("/group/members/8");
    // The listener is in place before the launch, or the first steps would be missed. A "-" stands
    // for no text, so the one at the end shows that the status is cleared when the work is done.
    QStringList steps;
    const QObject watcher;
    syncStatusTextProvider().listen(&watcher,
                                    [&](const std::optional<QString>& text) { steps.append(text.value_or("-")); });

    launchSynced();
    EXPECT_EQ(steps, (QStringList{"初始化会话列表...", "正在预热历史记录...", "正在同步聊天记录...",
                                  "正在同步群聊数据...", "正在同步好友数据...", "正在同步活跃群数据...", "-"}));
    WAIT_FOR(listed().size() == 3);
    // The pinned group comes first although nobody has written in it.
    EXPECT_EQ(listed().first(), failing);
    EXPECT_EQ(contents(answering), QStringList{"群里好"});
    EXPECT_EQ(members().peek("7").size(), 2);
    EXPECT_EQ(await(db().read(store::getGroupMemberCount, owner, "8")), 1) << "a failed fetch keeps the stored members";
    // Two unread: one message in the private chat and one in the first group.
    WAIT_FOR(friendsStreamProvider()->get().size() == 1 && totalUnreadCountProvider().get() == 2);
    // The check for updates may have come by now; the devserver offers none.
    EXPECT_THAT(server.unrouted(), testing::Each(QString("GET /check/version/linux.json")));
}

TEST_F(Sync, AFirstSignInFetchesEachGroupsMembersOnceThenRestsWhileIdle)
{
    // The scale shortens the client's pauses and, through scaled(), the idle wait below alike, so
    // the two keep their proportion.
    setTimeScale(0.25);
    QStringList groupIds;
    for (int index = 0; index < 8; ++index) {
        const devserver::Group& group = world.createGroup(QString("群%1").arg(index), me, {peer});
        world.send(peer, World::chatOf(group), {"在吗"});
        groupIds.append(QString::number(group.id));
    }
    launchSynced();
    // Five at once; the other three in the background, one at a time.
    WAIT_FOR(
        std::ranges::all_of(groupIds, [&](const QString& id) { return server.requestCount("/group/members/" + id); }));
    // Idle for longer than all the background task's pauses: nothing is asked again.
    await(delay(scaled(12s)));

    for (const QString& id : groupIds) {
        SCOPED_TRACE(qPrintable(id));
        const QList<devserver::Request> fetches = server.requests("/group/members/" + id);
        ASSERT_EQ(fetches.size(), 1);
        // Version 0 asks for the members from the start, as the client has none of the group
        // stored yet.
        EXPECT_EQ(fetches.first().query["version"].integer(), 0);
        EXPECT_EQ(await(db().read(store::getGroupMemberCount, owner, id)), 2);
    }
}

TEST_F(Sync, ARestartAsksOnlyForWhatHasChanged)
{
    devserver::Group& group = world.createGroup("甲", peer, {me});
    world.befriend(me, me + 2);
    launchSynced();
    // Taken before the client quits: the restarted one has to send this very position instead of
    // starting over.
    const SyncCursorEntity cursor = *await(SyncService::getCursor(owner));
    quit();

    world.send(peer, chat, {"在吗"});
    world.unfriend(me, me + 2);
    world.home(me).blacklist[me + 3] = {.changedAt = world.stamp()};
    world.changeMember(group, me, {.quit = true});
    world.raise(me, MessageType::FriendRequest, {{"sendId", me + 4}});
    // The requests of the first sign-in are forgotten here, so the bootstrap count of 0 below
    // speaks of the restart alone.
    server.clearRequests();
    // While the answer is held back, whatever the list shows can only come from the store.
    server.faults().stall("/home/sync");
    launch();
    EXPECT_TRUE(listed().contains(chat)) << "the stored list is there before the synchronisation has ended";
    WAIT_FOR(server.faults().stalledCount() == 1);
    EXPECT_EQ(server.lastRequest("/home/sync").query["sessionSinceTime"].integer(), cursor.sessionSinceTime);
    server.faults().release();
    synchronise();

    EXPECT_EQ(server.requestCount("/home/bootstrap"), 0);
    EXPECT_EQ(session(chat).unreadCount, 2);
    WAIT_FOR(contents(chat).size() == 2 && blacklistsStreamProvider()->get().size() == 1);
    EXPECT_FALSE(await(db().read(store::getFriend, owner, "10003")));
    // A group that the user has left keeps its row, marked as quit, whereas the friend who was
    // removed (10003) is gone from the store.
    EXPECT_TRUE(await(db().read(store::getGroupSummary, owner, QString::number(group.id)))->quit);
    EXPECT_EQ(contactBadgeProvider()->friendRequestsCount, 1);
}

TEST_F(Sync, APremiumGroupAndPeerKeepTheirMarksThroughTheNextSync)
{
    devserver::Group& group = world.createGroup("周末爬山小分队", me, {peer});
    group.fields["isBfType"] = 1;
    group.fields["groupLevel"] = 2;
    server.accounts().at(peer).profile["isBfType"] = 1;
    server.accounts().at(peer).profile["memberLevel"] = 3;
    launchSynced();
    world.send(peer, World::chatOf(group), {"周六见"});
    world.send(peer, chat, {"在吗"});
    synchronise();

    WAIT_FOR(contents(World::chatOf(group)).size() == 1);
    // Both kinds of level end in the session's memberLevel: the group's 2 comes from its
    // groupLevel, the peer's 3 from the memberLevel of the profile.
    for (const auto& [sessionId, level] : {std::pair(World::chatOf(group), 2), std::pair(chat, 3)}) {
        SCOPED_TRACE(qPrintable(sessionId));
        EXPECT_EQ(session(sessionId).isBfType, 1);
        EXPECT_EQ(session(sessionId).memberLevel, level);
    }
}

TEST_F(Sync, AFailedOrMalformedAnswerChangesNothing)
{
    launchSynced();
    const auto cursor = await(SyncService::getCursor(owner));
    server.faults().fail("/home/sync", "稍后", 500, 1);
    synchronise();
    // The second event has no id and gives its type as a text. That spoils the whole answer: the
    // cursor must not move to 5, the chat named as deleted must stay, and the first event must not
    // reach the badge.
    server.faults().answer("/home/sync",
                           Json::parse(R"({
        "sessionChanges": {"nextSinceTime": 5, "deletedSessionIds": ["p2p_10001_10002"]},
        "eventChanges": {"events": [{"eventId": 1, "eventType": 70, "payload": {"sendId": 9}}, {"eventType": "70"}]}})")
                               .value(),
                           1);
    synchronise();
    EXPECT_EQ(await(SyncService::getCursor(owner)), cursor);
    EXPECT_EQ(session(chat).unreadCount, 1);
    EXPECT_EQ(contactBadgeProvider()->total(), 0);
}

TEST_F(Sync, AProfileOfAnotherAccountChangesNotWhoIsSignedIn)
{
    // The answer carries the peer's id. If the client took its identity from it, it would file
    // everything that follows under the wrong account.
    server.faults().answer("/user/self", server.accounts().at(peer).profile, 1);
    launchSynced();
    world.send(peer, chat, {"还是我"});
    WAIT_FOR(contents(chat).contains("还是我"));
    EXPECT_EQ(currentUserId(), owner);
    EXPECT_EQ(SecureStorageHelper::readNow(SecureStorageHelper::activeUserIdKey), owner);
}

TEST_F(Sync, MessagesPushedMeanwhileAppearOnceAndAreCountedOnce)
{
    launchSynced();
    int pushed = 0;
    const QObject watcher;
    WebSocketManager::instance().messageStream().listen(&watcher, [&] { ++pushed; });
    server.faults().stall("/home/sync");
    // The task is kept so that the test can await this very sync once its answer is released.
    const Task<> running = SyncService::instance().triggerSync(owner);
    WAIT_FOR(server.faults().stalledCount() == 1);
    for (const char* text : {"一", "二", "三"})
        world.send(peer, chat, {text});
    // They have come, and wait behind the synchronisation.
    WAIT_FOR(pushed == 3);
    EXPECT_FALSE(FrameDispatcher::instance().isIdle());
    // Still just the message from before: the frames have arrived but are not applied while the
    // sync runs.
    EXPECT_EQ(contents(chat).size(), 1);

    server.faults().release();
    await(running);
    waitUntilSynced();
    // Newest first. The released sync may bring the three messages as well as the waiting frames
    // do, yet each may appear and count once: 1 + 3 = 4.
    EXPECT_EQ(contents(chat), (QStringList{"三", "二", "一", "你好"}));
    EXPECT_EQ(session(chat).unreadCount, 4);
}

TEST_F(Sync, RequestsAndAnswersPushedMeanwhileMoveTheBadgeOnce)
{
    launchSynced();
    int pushed = 0;
    const QObject watcher;
    WebSocketManager::instance().messageStream().listen(&watcher, [&] { ++pushed; });
    server.faults().stall("/home/sync", 1);
    SyncService::instance().triggerSync(owner);
    WAIT_FOR(server.faults().stalledCount() == 1);
    // Two requests come and one is withdrawn, which leaves 1. The sync's answer can report the
    // same events as the frames, so applying both must not move the badge twice.
    world.raise(me, MessageType::FriendRequest, {{"sendId", me + 3}});
    world.raise(me, MessageType::FriendRequest, {{"sendId", me + 4}});
    world.raise(me, MessageType::FriendRequestWithdrawn, {{"sendId", me + 4}});
    WAIT_FOR(pushed == 3);
    server.faults().release();
    waitUntilSynced();
    EXPECT_EQ(contactBadgeProvider()->friendRequestsCount, 1);
}

TEST_F(Sync, AMessageThatTheHistoryBringsBeforeItsFrameStillCounts)
{
    server.faults().stall("/message/history-with-sender");
    launchSignedIn();
    // The socket has to be online before the message is sent; otherwise no frame would be pushed
    // and the history alone would bring it.
    WAIT_FOR(server.faults().stalledCount() > 0 && server.sockets().isOnline(me));
    world.send(peer, chat, {"后来的"});
    // A dispatcher that is not idle shows that the frame has come and is waiting, so the history
    // released next is stored ahead of it.
    WAIT_FOR(!FrameDispatcher::instance().isIdle());
    server.faults().release();
    waitUntilSynced();
    // Changes to a session may still be gathered in the coalescer; flushing writes them before the
    // count is read.
    await(SessionPreviewCoalescer::instance().flushAll());
    EXPECT_EQ(contents(chat), (QStringList{"后来的", "你好"}));
    EXPECT_EQ(session(chat).unreadCount, 2);
}

TEST_F(Sync, NoticesAndInvitationsAreStoredOnce)
{
    world.notify(me, {{"title", "甲"}});
    // One millisecond later than now, so that the order of the two notices is certain even when
    // both are made within the same millisecond.
    world.notify(me, {{"title", "乙"}, {"sendTime", nowMs() + 1}});
    launchSynced();
    synchronise();
    EXPECT_EQ(contents("system_notification"), (QStringList{"乙", "甲"}));
    EXPECT_EQ(session("system_notification").unreadCount, 1);
    // The second sync gives 2 as its lower bound and does not ask for the notices from the
    // beginning again.
    EXPECT_EQ(server.lastRequest("/message/system/loadOfflineMessage").query["minSeqNo"].integer(), 2);

    world.invite(world.createGroup("新群", peer, {}), peer, me);
    WAIT_FOR(messages(chat).size() == 2);
    // The invitation has already come as a push. Both the direct fetch and the full sync meet it
    // again, and neither may add a second card to the chat.
    await(SyncService::instance().syncGroupInviteRequests(owner));
    synchronise();
    EXPECT_EQ(messages(chat).size(), 2);
    EXPECT_EQ(contactBadgeProvider()->groupApplicationsCount, 1);
    EXPECT_EQ(
        Json::parse(sync::invitationCard(Json::parse(R"({"requestId": 9, "inviterId": 2})"), owner)->content)["id"]
            .integer(),
        9);
}

TEST_F(Sync, ALostConnectionShowsAfterAGracePeriod)
{
    launchSynced();
    const QObject page;
    EXPECT_NE(await(NetworkDiagnosisService::runDiagnosis(&page, [](auto...) {})).status, DiagnosisStatus::Offline);

    setTimeScale(0.02);
    networkStatusProvider().resetOnLogin();
    // Silence goes first: if the sockets were dropped before it, the client could reconnect at
    // once and the loss would never show.
    server.sockets().setSilent(true);
    server.sockets().dropAll();
    WAIT_FOR(networkStatusProvider().get() == SocketConnectionState::Disconnected);
    // Only the sockets are cut off while the devserver still answers requests, hence Weak and not
    // Offline.
    EXPECT_EQ(await(NetworkDiagnosisService::runDiagnosis(&page, [](auto...) {})).status, DiagnosisStatus::Weak);
    server.sockets().setSilent(false);
    networkStatusProvider().retryConnect();
    waitUntilSynced();
    EXPECT_EQ(networkStatusProvider().get(), SocketConnectionState::Connected);
}

TEST_F(Sync, ASwitchOfAccountEndsTheBootstrapOfTheOneBefore)
{
    world.send(me + 3, World::chatOf(me + 2, me + 3), {"别人的"});
    server.faults().stall("/home/bootstrap", 1);
    launchSignedIn();
    WAIT_FOR(server.faults().stalledCount() == 1);
    // The other account signs in while the bootstrap answer for the first is still held, so that
    // answer arrives when its user is no longer the current one.
    await(CurrentUserNotifier::instance().loginSuccess(server.accounts().issueTokens(me + 2).toJson()));
    server.faults().release();
    waitUntilSynced();

    WAIT_FOR(listed() == QStringList{"p2p_10003_10004"});
    // The late answer must leave nothing behind for the first account, neither in the store nor in
    // the message memory checked next.
    EXPECT_EQ(await(db().read(store::getAllSessions, owner)).size(), 0);
    EXPECT_FALSE(SessionMemoryManager::instance().getMessagesSync(chat));
}

TEST(SessionMerge, WhatThisDeviceKnowsBetterStands)
{
    // The stored time is in milliseconds, the numbers in the changes are in seconds: 1700000009 is
    // 8.5 seconds later than this one, 1699999000 about a thousand seconds earlier.
    const SessionEntity base{.userId = owner,
                             .sessionId = "p2p_7_10001",
                             .type = 1,
                             .lastMessage = "本地",
                             .lastMessageId = "5",
                             .lastMessageTime = 1'700'000'000'500};
    const auto with = [&](auto edit) {
        SessionEntity row = base;
        edit(row);
        return row;
    };
    // Each case gives the stored row, the fields of the server's change, and the text and unread
    // count expected after the merge. A count from the server holds for a newer message; for the
    // same message the count here stands, so a chat read here (0) does not become unread again by
    // a 2. A clearTimestamp later than the change empties both.
    const struct {
        SessionEntity stored;
        const char* object;
        QString preview;
        int unread;
    } cases[] = {
        {base, R"("lastMessageId": 5, "lastMessage": "[消息]", "unreadCount": 2)", "本地", 0},
        {base, R"("lastMessageId": 6, "lastMessage": "新", "unreadCount": 2, "lastMessageTime": 1700000009)", "新", 2},
        {with([](auto& row) { row.unreadCount = 4; }), R"("lastMessageId": 5, "lastMessage": "同")", "同", 4},
        {with([](auto& row) { row.unreadCount = 4; }),
         R"("lastMessageId": 6, "lastMessage": "新", "lastMessageTime": 1700000009)", "新", 0},
        {with([](auto& row) { row.clearTimestamp = 1'800'000'000'000; }), R"("lastMessage": "旧", "unreadCount": 3)",
         "", 0},
        {with([](auto& row) { row.lastMessage = "你撤回了一条消息"; }), R"("lastMessage": "[消息已撤回]")",
         "你撤回了一条消息", 0},
        {with([](auto& row) { row.sessionId = "7"; }), R"("lastMessageId": 5, "unreadCount": 2)", "本地", 0},
        {with([](auto& row) { row.sessionId = "group_7", row.type = 2, row.clearTimestamp = 1'800'000'000'000; }),
         R"("lastMessage": "私聊", "unreadCount": 2)", "私聊", 2},
        // A list written before the newest message here does not take the conversation back.
        {with([](auto& row) { row.unreadCount = 3; }),
         R"("lastMessageId": 4, "lastMessage": "[图片]", "unreadCount": 1, "lastMessageTime": 1699999000)", "本地", 3},
        {base, R"("lastMessageId": 4, "lastMessage": "旧", "lastMessageTime": "2023-11-14 00:00:00")", "本地", 0},
        // Nor does a message deleted here come back as the conversation's last.
        {base, R"("lastMessageId": "deleted", "lastMessage": "删了", "lastMessageTime": 1700000009)", "本地", 0},
        // Nor does one that knows no message of it yet, as for a group just created here.
        {base, R"("unreadCount": 0)", "本地", 0},
        // The mark of a mention is this device's: it stays while the same message is the last and unread.
        {with([](auto& row) { row.lastMessage = "[有人@我] 看这里", row.unreadCount = 1; }),
         R"("lastMessageId": 5, "lastMessage": "看这里", "unreadCount": 1)", "[有人@我] 看这里", 1},
        {with([](auto& row) { row.lastMessage = "[有人@我] 看这里", row.unreadCount = 1; }),
         R"("lastMessageId": 6, "lastMessage": "看这里", "unreadCount": 2, "lastMessageTime": 1700000009)", "看这里",
         2},
    };
    for (const auto& [stored, object, preview, unread] : cases) {
        SCOPED_TRACE(object);
        const Json change = Json::parse(R"({"sessionId": "p2p_7_10001", )" + QString(object) + '}');
        // One write does it all: it removes the rows of the case before, so that the final count
        // concerns this case alone, and marks the message "deleted" as deleted here before the
        // merge looks at it.
        const auto rows = await(db().write([=](Db& db) {
            for (const SessionEntity& old : store::getAllSessions(db, owner))
                store::deleteSession(db, owner, old.sessionId);
            store::saveSession(db, stored);
            db.upsert(DeletedMessageEntity{owner, "deleted", 1});
            sync::saveSessions(db, owner, {change}, false);
            return std::pair(*store::getSession(db, owner, "p2p_7_10001"), store::getAllSessions(db, owner).size());
        }));
        EXPECT_EQ(rows.first.lastMessageContent, preview);
        EXPECT_EQ(rows.first.unreadCount, unread);
        // Where the local text stands against a dated change, the local time must stand too, or
        // the chat would move in the list. "lastMessage" is also found inside "lastMessageId", so
        // the second half of the condition holds just for the change that has an unread count and
        // nothing else.
        if (preview == u"本地" &&
            (QString(object).contains("lastMessageTime") || !QString(object).contains("lastMessage")))
            EXPECT_EQ(rows.first.lastMessageTime, base.lastMessageTime);
        // A private session stored under the bare "7" becomes the row p2p_7_10001, which leaves
        // one. The group "group_7" is another conversation despite the same number: it stays
        // beside the new row, and its clearTimestamp has no effect on the private chat.
        EXPECT_EQ(rows.second, stored.type == 2 ? 2 : 1);
    }
}

} // namespace
} // namespace ondrel::test
