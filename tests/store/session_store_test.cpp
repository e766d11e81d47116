/*
 * Checks the session rows behind the chat list: how messages, friend, group and user data and
 * repairs change them, and what watchers are told. Most cases feed updateSessionOnMessage inside
 * inStore and read the row back with sessionOf. Events and watches report asynchronously, so their
 * listeners live in the test body outside inStore and are awaited with WAIT_FOR. A recurring theme
 * is the number 7, which may be a user, a group or a bare session id at once.
 */
#include "core/database/friend_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/database/user_store.h"
#include "message_fixture.h"

namespace ondrel {
namespace {

using namespace store;
using test::await;
using test::inStore;
using test::me;
using test::sessionOf;

// The message id is built from the time, so two texts with the same time also share an id.
MessageEntity textFrom(const QString& sender, const QString& content, qint64 time)
{
    return {.userId = me,
            .messageId = "m" + QString::number(time),
            .sendId = sender,
            .recvId = me,
            .type = "0",
            .content = content,
            .timestamp = time};
}

QStringList sessionIds(Db& db)
{
    return test::valuesOf(getAllSessions(db, me), &SessionEntity::sessionId);
}

TEST(SessionStore, MessagesMoveThePreviewOnlyForwardAndAlwaysCount)
{
    inStore([](Db& db) {
        // The older message at 50 leaves the preview alone but still adds to the count and brings
        // seqNo 60. An equal time does replace the preview. Neither 57 nor 0 may lower the stored
        // 60. The counts add up as 5, 6, 6, 8.
        const struct {
            QString content;
            qint64 time;
            std::optional<qint64> seqNo;
            int amount;
            QString preview;
            int unread;
            std::optional<qint64> lastSeqNo;
        } steps[] = {
            {"a burst", 100, {}, 5, "a burst", 5, {}},
            {"older", 50, 60, 1, "a burst", 6, 60},
            {"same time", 100, 57, 0, "same time", 6, 60},
            {"newer", 200, 0, 2, "newer", 8, 60},
        };
        for (const auto& step : steps) {
            MessageEntity message = textFrom("7", step.content, step.time);
            message.seqNo = step.seqNo;
            updateSessionOnMessage(db, me, "p2p_1_7", message, step.amount);
            const SessionEntity row = sessionOf(db, "p2p_1_7");
            EXPECT_EQ(std::tuple(row.lastMessageContent, row.unreadCount, row.lastSeqNo),
                      std::tuple(step.preview, step.unread, step.lastSeqNo));
        }
        EXPECT_EQ(sessionOf(db, "p2p_1_7").lastMessageTime, 200);
    });
}

TEST(SessionStore, ANewSessionIsNamedFromWhatIsStored)
{
    QObject context;
    QStringList unknown;
    db().events().unknownPeer.listen(&context, [&](const QString& owner, const QString& peer, const QString& id) {
        unknown << owner + ' ' + peer + ' ' + id;
    });
    inStore([](Db& db) {
        saveFriendFromJson(db, me, Json::parse(R"({"friendId":2,"nickName":"Li","showNickName":"老李"})"));
        saveUser(db, {.userId = "3", .nickname = "Wu", .avatar = "wu.png"});
        updateGroupSummaryFromMap(db, me, "8", Json::parse(R"({"name":"登山","headImage":"g.png"})"));
        // The name comes from the friend's showNickName, the user row or the group summary, with
        // 用户 4 and 群聊 as fallbacks. The receivers 0 and p2p_1_4 are no usable peer ids, yet
        // targetId must come out as 3 and 4.
        const struct {
            QString id, sender, receiver, name, avatar, target;
            int type;
        } cases[] = {
            {"p2p_1_2", "2", me, "老李", "", "2", 1},         {"p2p_1_3", me, "0", "Wu", "wu.png", "3", 1},
            {"p2p_1_4", me, "p2p_1_4", "用户 4", "", "4", 1}, {"group_8", "2", "8", "登山", "g.png", "8", 2},
            {"group_9", "2", "9", "群聊", "", "9", 2},        {"system_notification", "", me, "系统通知", "", "0", 3},
        };
        for (const auto& c : cases) {
            updateSessionOnMessage(db, me, c.id, {.sendId = c.sender, .recvId = c.receiver, .type = "1"}, 3);
            const SessionEntity row = sessionOf(db, c.id);
            EXPECT_EQ(std::tuple(row.name, row.avatar, row.targetId, row.type, row.unreadCount, row.lastMessage),
                      std::tuple(c.name, c.avatar, c.target, c.type, 3, "[图片]"));
        }
    });
    WAIT_FOR(!unknown.isEmpty());
    // Only user 4 is reported, and once: 2 and 3 are known, and the nameless group 9 is no peer.
    EXPECT_EQ(unknown, QStringList{"1 4 p2p_1_4"});

    inStore([](Db& db) {
        // An empty answer must not create a user. The second one fills both the user and the
        // session, and leaves the unread count of 3 alone.
        fillSessionUser(db, me, "4", "p2p_1_4", Json::parse("{}"));
        EXPECT_FALSE(getUser(db, "4"));
        fillSessionUser(db, me, "4", "p2p_1_4", Json::parse(R"({"nickName":"Xu","headImage":"xu.png"})"));
        const SessionEntity row = sessionOf(db, "p2p_1_4");
        EXPECT_EQ(std::tuple(row.title, row.headImage, row.unreadCount), std::tuple("Xu", "xu.png", 3));
        EXPECT_EQ(getUser(db, "4").value().nickname, "Xu");
    });
}

TEST(SessionStore, NoSessionForNobodyOrForTheNoticeOfAnEndedFriendship)
{
    inStore([](Db& db) {
        MessageEntity ended = textFrom("7", "好友关系已解除", 1);
        // As type 0 these words are an ordinary text and open a session. As type 21 they open none
        // in a direct chat, while the group still gets one.
        updateSessionOnMessage(db, me, "p2p_1_7", ended, 1);
        ended.type = "21";
        ended.sendId = "8";
        updateSessionOnMessage(db, me, "p2p_1_8", ended, 1);
        updateSessionOnMessage(db, me, "group_9", ended, 1);
        // The peer id 0 stands for nobody, so no session may appear.
        updateSessionOnMessage(db, me, "0", {.sendId = me, .recvId = "0"}, 1);
        EXPECT_THAT(sessionIds(db), testing::UnorderedElementsAre("p2p_1_7", "group_9"));
    });
}

TEST(SessionStore, AUserAGroupAndAnotherAccountWithTheSameNumberStayApart)
{
    inStore([](Db& db) {
        saveFriendFromJson(db, me, Json::parse(R"({"friendId":7,"nickName":"Li"})"));
        updateSessionOnMessage(db, me, "p2p_1_7", textFrom("7", "to me", 1), 1);
        updateSessionOnMessage(db, "2", "group_7", textFrom("9", "to another account", 2), 4);
        EXPECT_FALSE(getSession(db, me, "group_7"));
        // An update for a session this account does not have must neither create it nor leave a
        // name behind; the name checked further down is still 群聊.
        updateGroupSessionInfo(db, me, "7", "no such session", "");

        updateSessionOnMessage(db, me, "group_7", textFrom("9", "to the group", 3), 2);
        const auto lines = getSessionsWithDetail(db, me);
        ASSERT_EQ(lines.size(), 2);
        // The group comes first because its message is newer. Its count is 2, without the 4 of
        // account 2, and friend 7 must not be joined to it just because the numbers agree.
        EXPECT_EQ(std::tuple(lines[0].session.unreadCount, lines[0].friendRow.has_value()), std::tuple(2, false));
        EXPECT_EQ(std::tuple(lines[1].session.name, lines[1].friendRow.value().nickname), std::tuple("Li", "Li"));
        // The bare 7 finds the direct chat while that exists, and the group once it is deleted.
        EXPECT_EQ(sessionOf(db, "7").sessionId, "p2p_1_7");

        deleteSession(db, me, "p2p_1_7");
        EXPECT_EQ(sessionOf(db, "7").sessionId, "group_7");
        // News about user 7 arrives while only group 7 has a session, and must not rename it.
        updateP2pSessionInfo(db, me, "7", "Li", "li.png");
        updateFriendRemark(db, me, "7", "老李");
        EXPECT_EQ(sessionOf(db, "group_7").name, "群聊");

        saveSession(db, {.sessionId = "5", .type = SessionType::group});
        EXPECT_EQ(sessionOf(db, "group_5").sessionId, "5") << "a row of no account, under the bare id";
    });
}

TEST(SessionStore, WatchesFollowOrderLimitAndUnreadTotal)
{
    inStore([](Db& db) {
        for (const int n : {2, 3, 4})
            updateSessionOnMessage(db, me, QString("group_%1").arg(n), textFrom("9", "hi", n), n);
        // The muted session still counts: 2 + 3 + 4 + 10 = 19. The 100 of the next row stay out
        // because it has no account.
        saveSession(db, {.userId = me, .sessionId = "p2p_1_5", .unreadCount = 10, .isMute = true});
        saveSession(db, {.sessionId = "p2p_1_6", .unreadCount = 100});
    });
    QObject context;
    int total = -1;
    QStringList shown;
    watchTotalUnreadCount(&context, me, [&](int count) { total = count; });
    watchSessionsWithDetail(&context, me, 2, [&](const QList<SessionWithDetail>& lines) {
        shown.clear();
        for (const SessionWithDetail& line : lines)
            shown << line.session.sessionId;
    });
    WAIT_FOR(total == 19 && shown == QStringList{"group_4", "group_3"});

    // Pinning by the bare id 2 lifts group_2 over newer sessions. Do-not-disturb takes the 4 of
    // group_4 out of the total, 19 - 4 = 15, but leaves the session in the list.
    await(db().write(updateSessionTop, me, "2", true));
    await(db().write(updateSessionDnd, me, "group_4", true));
    WAIT_FOR(total == 15 && shown == QStringList{"group_2", "group_4"});
}

TEST(SessionStore, ReadingAChatClearsItsCountItsMarkAndItsReceivedMessages)
{
    inStore([](Db& db) {
        db.insert(MessageEntity{.userId = me, .messageId = "prefixed", .sessionId = "group_7"});
        db.insert(MessageEntity{.userId = me, .messageId = "bare", .sessionId = "7"});
        db.insert(MessageEntity{.userId = me, .messageId = "own", .sessionId = "group_7", .isSelf = true});
        db.insert(MessageEntity{.userId = me, .messageId = "peer", .sessionId = "p2p_1_7"});
        // Only the mark for being mentioned oneself is cut from the preview on reading; [@所有人] is
        // part of the text and stays.
        updateSessionOnMessage(db, me, "group_7", textFrom("9", "[有人@我] [@所有人] 到齐", 1), 2);
        clearUnreadCount(db, me, "group_7");

        // Rows under both the full and the bare group id are marked, but neither the own message
        // nor the one from the direct chat with user 7.
        EXPECT_THAT(db.column<QString>("SELECT message_id FROM messages WHERE is_read"),
                    testing::UnorderedElementsAre("prefixed", "bare"));
        const SessionEntity row = sessionOf(db, "group_7");
        EXPECT_EQ(std::tuple(row.unreadCount, row.lastMessage, row.lastMessageContent),
                  std::tuple(0, "[@所有人] 到齐", "[@所有人] 到齐"));
    });
}

TEST(SessionStore, RepairRemovesBrokenSessionsAndRebuildsPlaceholders)
{
    QObject context;
    QStringList unknown;
    db().events().unknownPeer.listen(&context,
                                     [&](const QString&, const QString& peer, const QString&) { unknown << peer; });
    inStore([](Db& db) {
        // The first two go: one has a placeholder name and no message, the other the target 0. The
        // preview [消息] is rebuilt from the stored type 3 message, whereas the blank one of p2p_1_3
        // is kept.
        replaceSessions(db,
                        {{.userId = me, .sessionId = "p2p_1_2", .name = "用户", .type = 1},
                         {.userId = me, .sessionId = "p2p_1_0", .type = 1, .targetId = "0"},
                         {.userId = me, .sessionId = "p2p_1_3", .name = "Li", .type = 1, .lastMessage = " "},
                         {.userId = me, .sessionId = "group_4", .name = "用户", .type = 2, .lastMessage = " [消息] "}});
        for (const QString id : {"p2p_1_3", "group_4"})
            db.insert(MessageEntity{.userId = me, .messageId = id, .sessionId = id, .type = "3"});
        repairSessionPreviews(db, me);

        EXPECT_THAT(sessionIds(db), testing::UnorderedElementsAre("p2p_1_3", "group_4"));
        EXPECT_EQ(sessionOf(db, "p2p_1_3").lastMessage, " ");
        EXPECT_EQ(sessionOf(db, "group_4").lastMessageContent, "[语音]");
    });
    // Peer 3 is reported although its session has a name; peer 2 is not, as its session was
    // removed.
    WAIT_FOR(unknown == QStringList{"3"});
}

TEST(SessionStore, GroupAndPeerNewsRefreshTheSession)
{
    inStore([](Db& db) {
        const auto shown = [&](const QString& id) {
            const SessionEntity row = sessionOf(db, id);
            // The dash makes a preview that was never set distinguishable from an empty one.
            return QStringList{row.name, row.avatar, row.lastMessage.value_or("-")}.join('|');
        };
        ensureGroupSession(db, "7", "", "a.png", me);
        EXPECT_EQ(shown("group_7"), "群聊|a.png|你已加入群聊");
        // The account is the last argument here but the second in upsertGroupSession. Both treat
        // an empty name or avatar as no news and keep the stored value of an existing session.
        ensureGroupSession(db, "group_7", "登山", "", me);
        upsertGroupSession(db, me, "7", "", "b.png");
        EXPECT_EQ(shown("group_7"), "登山|b.png|你已加入群聊");
        // Unlike the two calls above, this one writes empty values through and blanks name and
        // avatar.
        updateGroupSessionInfo(db, me, "7", "", "");
        EXPECT_EQ(shown("group_7"), "||你已加入群聊");
        // For a new session the upsert adds neither the fallback name nor the joining text that
        // ensureGroupSession gives.
        upsertGroupSession(db, me, "8", "", "");
        EXPECT_EQ(shown("group_8"), "||-");

        updateSessionOnMessage(db, me, "p2p_1_7", textFrom("7", "hi", 1), 0);
        updateP2pSessionInfo(db, me, "7", "", "li.png");
        EXPECT_EQ(shown("p2p_1_7"), "用户 7|li.png|hi");
        saveFriendFromJson(db, me, Json::parse(R"({"id":7,"remarkNickName":"老李","vipStatus":2})"));
        // The friend's remark outranks the name passed in, and the empty avatar keeps li.png.
        updateP2pSessionInfo(db, me, "7", "Li", "");
        updateUserOnlineStatus(db, me, "7", true, false);
        EXPECT_EQ(shown("p2p_1_7"), "老李|li.png|hi");
        EXPECT_EQ(sessionOf(db, "p2p_1_7").memberLevel, 2);
        // The online state has to reach both the session and the friend row, but not the group
        // with the same number.
        EXPECT_TRUE(sessionOf(db, "p2p_1_7").online && getFriend(db, me, "7").value().online);
        EXPECT_FALSE(sessionOf(db, "group_7").online);
    });
}

} // namespace
} // namespace ondrel
