/*
 * Tests how stored messages are paged, watched, searched and numbered, and that routine writes and
 * reads stay cheap as the tables grow. The number 7 is both a user and a group here, so rows
 * stored under the bare session id "7" are ambiguous, and several expectations turn on where they
 * appear.
 */
#include "message_fixture.h"

namespace ondrel::test {
namespace {

using namespace store;
using M = MessageEntity;

TEST(MessageQueries, APageHoldsTheShownRowsOfItsChatNewestFirst)
{
    inStore([](Db& db) {
        // A row without a user still belongs to the page, one of user 2 does not. Type 86 and
        // message type 99 are hidden, 87 is shown.
        insertAll(db, {received("g1", groupChat, 1), received("bare", "7", 2), received("g2", groupChat, 2),
                       with(received("nobody", groupChat, 3), &M::userId, ""),
                       with(received("theirs", groupChat), &M::userId, "2"),
                       with(received("hidden", groupChat), &M::type, "86"),
                       with(received("hidden2", groupChat), &M::messageType, 99),
                       with(received("g87", groupChat, 4), &M::messageType, 87), received("in", peerChat, 5),
                       own("out", 1, 6)});
        EXPECT_EQ(idsOf(getMessagePage(db, me, groupChat, 20)), "g87 nobody g2 bare g1");
        EXPECT_EQ(idsOf(getMessagePage(db, me, groupChat, 3)), "g87 nobody g2");
        EXPECT_EQ(idsOf(getMessagePage(db, me, peerChat, 20)), "out in");
        // The bare row appears in the group's page and when "7" itself is asked for, but not in
        // the page of the private chat.
        EXPECT_EQ(idsOf(getMessagePage(db, me, "7", 20)), "out in bare");
        EXPECT_EQ(getLastMessageOfSession(db, me, groupChat).value().messageId, "g87");
        EXPECT_FALSE(getLastMessageOfSession(db, me, "p2p_7_1"));
    });

    const QObject context;
    QString shown;
    watchMessagePage(&context, me, groupChat, 2, [&](const QList<M>& page) { shown = idsOf(page); });
    // The watched page goes without "nobody", the row with an empty user, though its time 3 lies
    // between the two shown.
    WAIT_FOR(shown == "g87 g2");
    db().write(saveMessage, received("g3", groupChat, 9));
    WAIT_FOR(shown == "g3 g87");
}

TEST(MessageQueries, TheHighestSequenceNumber)
{
    inStore([](Db& db) {
        // The row under the bare "7" counts for the group, the one in the private chat with 500
        // does not, and "c" has no number to offer. The bound is exclusive: below 100 the highest
        // is 90, and below 90 there is none.
        insertAll(db, {with(received("a", groupChat), &M::seqNo, 90),
                       with(ofKind(88, "", received("b", "7")), &M::seqNo, 100), received("c", groupChat),
                       with(received("d"), &M::seqNo, 500)});
        EXPECT_EQ(getMaxSeqNoOfSession(db, me, groupChat, {}), 100);
        EXPECT_EQ(getMaxSeqNoOfSession(db, me, groupChat, 100), 90);
        EXPECT_EQ(getMaxSeqNoOfSession(db, me, groupChat, 90), std::nullopt);
    });
}

TEST(MessageQueries, SearchTakesItsKeywordLiterallyInAnyCase)
{
    inStore([](Db& db) {
        // "image" contains "abc" but is not text, so the keyword search must pass it over. "video"
        // has the message type 9, which is not among the codes asked for below, and can only be
        // found by its type name.
        insertAll(db, {ofKind(0, "xabcx", received("a")), ofKind(0, "100% 好", received("b")),
                       ofKind(0, "Été", received("c")), ofKind(1, "abc", received("image")),
                       with(ofKind(9, "", received("video")), &M::type, "video")});
        const std::pair<const char*, const char*> cases[] = {{" AbC ", "a"}, {"%", "b"}, {"a_c", ""}, {"好", "b"},
                                                             {"éTÉ", "c"},   {"ü", ""},  {" ", ""}};
        for (const auto& [keyword, expected] : cases)
            EXPECT_EQ(idsOf(searchSessionMessages(db, me, peerChat, keyword)), expected) << keyword;
        EXPECT_EQ(idsOf(searchSessionMessagesByType(db, me, peerChat, {"video"}, {1, 4})), "video image");
    });
}

TEST(MessageQueries, EverydayWorkDoesNotGrowWithTheStore)
{
    const auto fill = [](Db& db, int from, int to) {
        for (int i = from; i < to; ++i) {
            const QString id = QString::number(i);
            // Even numbers are the account's own messages. Odd ones go to the group when divisible
            // by 3, as 2001 is, and otherwise to the private chat, as 2003 is.
            M message = i % 2 ? received(id, i % 3 ? peerChat : groupChat, i) : own(id, 1, i);
            message.seqNo = i;
            message.isRead = true;
            db.insert(message);
            db.insert(SessionEntity{.userId = me, .sessionId = "group_" + id, .type = 2, .targetId = id});
            db.insert(DeletedMessageEntity{me, "gone" + id});
        }
    };
    // The suffix keeps the new message ids of the two runs apart, so the second run inserts rows
    // as the first did instead of meeting existing ones.
    const auto work = [](Db& db, const QString& id) {
        const qint64 before = stepsTaken(db);
        saveMessage(db, own("temp_" + id, MessageStatus::sending));
        saveMessage(db, own("own" + id));
        saveMessage(db, ofKind(25, R"({"packetId":12})", received("packet" + id)));
        saveMessage(db, ofKind(22, R"({"id":12})", received("card" + id)));
        saveMessages(db, {received("a" + id), received("b" + id, groupChat)}, {});
        updateMessageStatusAndId(db, me, {.newId = "sent" + id, .oldId = "temp_" + id});
        recallMessage(db, me, {peerChat, "a" + id});
        markRedPacketMessageClaimed(db, "12", "");
        for (const QString& chat : {peerChat, groupChat}) {
            getMessagePage(db, me, chat, 20);
            getMaxSeqNoOfSession(db, me, chat, {});
            cleanupDuplicateFundMessages(db, me, chat);
            markSentMessagesAsRead(db, me, chat);
        }
        getMessagePage(db, me, "7", 20);
        return stepsTaken(db) - before;
    };
    inStore([&](Db& db) {
        fill(db, 2000, 2200);
        const qint64 small = work(db, "x");
        fill(db, 2200, 8000);
        // The filled tables have grown from 200 to 6,000 rows, yet the steps may rise by less than
        // a quarter. Multiplying before dividing keeps the integer limit from being rounded down
        // to the unchanged cost.
        EXPECT_LT(work(db, "y"), small * 5 / 4);
    });
}

} // namespace
} // namespace ondrel::test
