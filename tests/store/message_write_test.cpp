/*
 * Drives the message writers against a test store and checks which rows, states, previews and
 * unread counts remain. Most cases run inside inStore, which hands the body a Db: rows go in raw
 * through insertAll or db.insert, or through saveMessage and saveMessages, and come back through
 * storedIds, stored and sessionOf. Expected ids are one string, sorted and joined by spaces. Loops
 * share one Db, so what an earlier round leaves behind matters, and they remove rows between
 * rounds. The single and the batch writer are held to the same merging rules in several tests.
 */
#include "message_fixture.h"

namespace ondrel::test {
namespace {

using namespace store;
using M = MessageEntity;

TEST(MessageWrites, AnEchoAndItsServerCopyLeaveOneRowInEitherOrder)
{
    // The echo has time 1000 and the server copy 9000, so the surviving row's time tells which of
    // the two it came from.
    const M echo =
        with(own("temp_1", MessageStatus::sending, 1000), &M::extraJson, R"({"clientMsgId":"c","virtualSeqNo":4})");
    const M copy = with(own("50", MessageStatus::sent, 9000), &M::extraJson, R"({"clientMsgId":"c"})");
    const Acknowledgement ack{.content = "sent", .newId = "50", .oldId = "temp_1", .timestamp = 9000, .seqNo = 5};
    inStore([&](Db& db) {
        // Copy before acknowledgement: temp_1 is already gone when the acknowledgement names it as
        // oldId, yet row 50 must keep the echo's time and virtualSeqNo.
        saveMessage(db, echo);
        saveMessage(db, copy);
        updateMessageStatusAndId(db, me, ack);
        EXPECT_EQ(storedIds(db), "50");
        EXPECT_EQ(stored(db, "50").timestamp, 1000);
        EXPECT_EQ(Json::parse(stored(db, "50").extraJson.value())["virtualSeqNo"].integer(), 4);

        db.remove<M>("true");
        // Acknowledgement before copy: temp_1 becomes 50 first, so the copy meets a row with its
        // own id. It must not add a second row, move the time to 9000 or drop seqNo 5.
        saveMessage(db, echo);
        updateMessageStatusAndId(db, me, ack);
        EXPECT_EQ(stored(db, "50").timestamp, 1000);
        saveMessage(db, copy);
        EXPECT_EQ(storedIds(db), "50");
        EXPECT_EQ(stored(db, "50").seqNo, 5);

        db.remove<M>("true");
        // The first order again, through the batch writer. The content of the acknowledgement must
        // be on row 50 although the batch has already replaced temp_1.
        saveMessage(db, echo);
        saveMessages(db, {copy}, {});
        updateMessageStatusAndId(db, me, ack);
        EXPECT_EQ(storedIds(db), "50");
        EXPECT_EQ(stored(db, "50").content, "sent");
    });
}

TEST(MessageWrites, TheClientIdSettlesItsEchoWhateverBecameOfTheSendOnEveryRoad)
{
    using Save = std::function<void(Db&, const M&)>;
    const std::pair<const char*, Save> roads[] = {
        {"single", [](Db& db, const M& copy) { saveMessage(db, copy); }},
        {"batch", [](Db& db, const M& copy) { saveMessages(db, {copy}, {}); }},
    };
    const M copy = with(own("50", MessageStatus::sent, 9000), &M::extraJson, R"({"clientMsgId":"c_1"})");
    // A matching client id folds the echo into row 50 even after a failed send. Two cases keep
    // both rows: another client id (c_2 against c_1) and an echo that was already recalled.
    const std::tuple<int, QString, QString> cases[] = {
        {MessageStatus::sending, "c_1", "50"},       {MessageStatus::uploading, "c_1", "50"},
        {MessageStatus::failed, "c_1", "50"},        {MessageStatus::stickerFailed, "c_1", "50"},
        {MessageStatus::failed, "c_2", "50 temp_1"}, {MessageStatus::recalled, "c_1", "50 temp_1"},
    };
    inStore([&](Db& db) {
        for (const auto& [road, save] : roads) {
            for (const auto& [status, clientId, expected] : cases) {
                // The same checks run for twelve combinations, two roads by six cases, so the
                // trace is what tells a failing one apart.
                SCOPED_TRACE(testing::Message() << road << " " << status << " " << clientId.toStdString());
                db.remove<M>("true");
                saveMessage(db, with(own("temp_1", status, 1000), &M::extraJson,
                                     QString(R"({"clientMsgId":"%1","virtualSeqNo":4})").arg(clientId)));
                save(db, copy);
                EXPECT_EQ(storedIds(db), expected);
                // Only a merged row is checked further: it takes the status of the copy but the
                // time of the echo.
                if (expected == u"50") {
                    EXPECT_EQ(stored(db, "50").status, MessageStatus::sent);
                    EXPECT_EQ(stored(db, "50").timestamp, 1000) << "the echo keeps its place";
                }
            }
        }
    });
}

TEST(MessageWrites, WithoutAClientIdOnlyALookalikeReplacesTheEcho)
{
    const M text = ofKind(0, "hi", own("temp_1", MessageStatus::sending));
    const M image = ofKind(1, "local", own("tmp_1", MessageStatus::uploading));
    // Without a client id, text is matched on trimmed content within one session: " hi " at 99'000
    // still replaces "hi", while "ho", another chat or a failed echo leaves two rows. An image has
    // differing content (local against url) and is matched by time instead: 30'999 replaces it,
    // 31'000 does not. In the last case the second row is itself a local echo, so both stay.
    const std::tuple<M, M, QString> cases[] = {
        {text, ofKind(0, " hi ", own("50", 1, 99'000)), "50"},
        {text, ofKind(0, "ho", own("50")), "50 temp_1"},
        {text, with(ofKind(0, "hi", own("50")), &M::sessionId, groupChat), "50 temp_1"},
        {with(text, &M::status, MessageStatus::failed), ofKind(0, "hi", own("50")), "50 temp_1"},
        {image, ofKind(1, "url", own("50", 1, 30'999)), "50"},
        {image, ofKind(1, "url", own("50", 1, 31'000)), "50 tmp_1"},
        {image, with(image, &M::messageId, "tmp_2"), "tmp_1 tmp_2"},
    };
    inStore([&](Db& db) {
        for (const auto& [echo, next, expected] : cases) {
            db.remove<M>("true");
            saveMessage(db, echo);
            saveMessage(db, next);
            EXPECT_EQ(storedIds(db), expected);
        }
    });
}

TEST(MessageWrites, InterruptedSendsBecomeFailedOnes)
{
    inStore([](Db& db) {
        insertAll(db,
                  {own("temp_1", -1), with(own("temp_2", -1), &M::type, "sticker"), own("tmp_3", 0), own("temp_4", 1),
                   own("50", 0), ofKind(25, "{}", own("temp_rp_1", 0)), with(own("temp_5", -1), &M::userId, "2")});
        failInterruptedSends(db, me);
        // Ordering by id gives insertion order, so the values pair up with the rows above: temp_1
        // goes from -1 to 2, the sticker from -1 to -2 and tmp_3 from 0 to 2. Unchanged are the
        // sent temp_4, the server id 50, the kind 25 row temp_rp_1 and the row of account 2.
        EXPECT_EQ(db.column<int>("SELECT status FROM messages ORDER BY id"), (QList{2, -2, 2, 1, 0, 0, -1}));
    });
}

TEST(MessageWrites, ABatchMergesWithStoredRowsAndCountsOnlyNewOnes)
{
    inStore([](Db& db) {
        // The same message id under another account. Message ids are unique only within an
        // account, so the batches below must leave this row alone.
        db.insert(with(with(received("a"), &M::userId, "2"), &M::content, "theirs"));
        saveMessages(
            db, {with(received("a", peerChat, 100), &M::seqNo, 3), received("b", peerChat, 50), own("c", 1, 60)}, {});
        // Rows a and b count as unread and the own message c does not. The preview follows the
        // largest time, 100 for a, not the last position in the list.
        EXPECT_EQ(sessionOf(db, peerChat).unreadCount, 2);
        EXPECT_EQ(sessionOf(db, peerChat).lastMessageId, "a");

        // Both repeats of a name the bare session 7 and carry older and newer times. The stored
        // session and seqNo 3 stay, the time rises to 200 and the later 150 does not lower it, and
        // nothing is counted again.
        saveMessages(db, {received("a", "7", 200), received("a", "7", 150)}, {});
        const M merged = stored(db, "a");
        EXPECT_EQ(std::tuple(merged.sessionId, merged.timestamp, merged.seqNo), std::tuple(peerChat, 200, 3));

        saveMessages(db, {received("d", peerChat, 300)}, {.isHistorySync = true});
        saveMessages(db, {received("e", peerChat, 400), received("g", groupChat)}, {.openSessionIds = {peerChat}});
        // Neither d, from a history sync, nor e, in an open session, raises the count of 2, but e
        // still becomes the preview. In the same batch g counts, because its chat is not among the
        // open ones.
        EXPECT_EQ(sessionOf(db, peerChat).unreadCount, 2);
        EXPECT_EQ(sessionOf(db, peerChat).lastMessageId, "e");
        EXPECT_EQ(sessionOf(db, groupChat).unreadCount, 1);
        EXPECT_EQ(getMessageByMessageId(db, "2", "a").value().content, "theirs");
    });
}

TEST(MessageWrites, ARecallIsFinalAndChangesOnlyItsTarget)
{
    inStore([](Db& db) {
        // A bystander: the recall must not touch this failed echo.
        db.insert(own("temp_1", MessageStatus::failed));
        // The recall event names its target in its content, here with blanks around the id. The
        // event's own id r never becomes a row, as the id list below shows.
        const M event = with(ofKind(10, " b ", received("r")), &M::extraJson, R"({"sendNickName":"小七"})");
        saveMessages(db, {received("a"), received("b", peerChat, 2000), event}, {});
        const M tip = stored(db, "b");
        EXPECT_EQ(std::tuple(tip.type, tip.status, tip.content), std::tuple("21", 3, "小七撤回了一条消息"));

        // Once recalled, the row withstands a single save, a batch copy and an acknowledgement.
        // The copy's time of 62'000 is exactly 60'000 past the stored 2000 and still changes
        // nothing.
        saveMessage(db, received("b"));
        saveMessages(db, {received("b", peerChat, 62'000)}, {});
        updateMessageStatusAndId(db, me, {.content = "x", .newId = "b", .oldId = "b"});
        EXPECT_EQ(stored(db, "b"), tip);
        EXPECT_EQ(storedIds(db), "a b temp_1");
        // Only a counts as unread, since b was recalled within the batch that brought it.
        EXPECT_EQ(sessionOf(db, peerChat).unreadCount, 1);
        EXPECT_EQ(sessionOf(db, peerChat).lastMessage, tip.content);

        // One millisecond further, 60'001 past the stored time, the copy does move timestamp and
        // sendTime, but type, status and content of the tip stay.
        saveMessages(db, {received("b", peerChat, 62'001)}, {});
        EXPECT_EQ(stored(db, "b"), with(with(tip, &M::timestamp, 62'001), &M::sendTime, 62'001));
    });
}

TEST(MessageWrites, TheRecallerIsNamedByTheBestSource)
{
    inStore([](Db& db) {
        // Friend, group member and user row give the same number 7 three different names, so the
        // resulting text shows which source was used. The empty remark must be passed over for the
        // nickname.
        db.insert(FriendEntity{.userId = me, .friendId = "7", .nickname = "昵称", .remarkNickName = ""});
        db.insert(GroupMemberEntity{.userId = me, .groupId = "7", .memberUserId = "7", .showNickName = "群名片"});
        db.insert(UserEntity{.userId = "7", .nickname = "用户名"});
        insertAll(db, {with(received("extra"), &M::extraJson, R"({"senderName":" 发送者 "})"), received("plain")});
        // A direct chat uses the friend row and a group the member card, but a recallerName in the
        // request beats the card, and the unknown sender 8 becomes 对方. The last two requests name
        // no sender, so the name comes from the stored message: its trimmed senderName, or else
        // the user row. Ids 1 to 4 have no row beforehand, so the recall has to create the tip.
        const std::pair<Recall, QString> cases[] = {
            {{.sessionId = peerChat, .messageId = "1", .sendId = "7"}, "昵称"},
            {{.sessionId = groupChat, .messageId = "2", .sendId = "7"}, "群名片"},
            {{.sessionId = groupChat, .messageId = "3", .recallerName = "管理员", .sendId = "7"}, "管理员"},
            {{.sessionId = groupChat, .messageId = "4", .sendId = "8"}, "对方"},
            {{peerChat, "extra"}, "发送者"},
            {{peerChat, "plain"}, "用户名"},
        };
        for (const auto& [recall, name] : cases) {
            recallMessage(db, me, recall);
            EXPECT_EQ(stored(db, recall.messageId).content, name + "撤回了一条消息");
        }
        // A recall event of one's own, for a target that was never stored, still leaves a tip
        // under the target's id, worded with 你.
        saveMessage(db, ofKind(10, "5", own("event")));
        EXPECT_EQ(stored(db, "5").content, "你撤回了一条消息");
    });
}

TEST(MessageWrites, DeletedMessagesStayAwayAndLeaveThePreview)
{
    inStore([](Db& db) {
        const QList<M> history{received("a", peerChat, 100), received("b", peerChat, 200)};
        saveMessages(db, history, {});
        deleteMessagesWithBlacklist(db, me, {"b"});
        EXPECT_EQ(sessionOf(db, peerChat).lastMessage, "text a");
        // Neither the history nor a recall event aimed at b may bring the deleted b back, not even
        // as a tip.
        saveMessages(db, history + QList{ofKind(10, "b", received("r"))}, {});
        EXPECT_EQ(storedIds(db), "a");

        deleteMessagesWithBlacklist(db, me, {"a", "b"});
        const SessionEntity session = sessionOf(db, peerChat);
        // With no message left, the preview text and id are emptied, but the time stays at 100,
        // that of the last message shown.
        EXPECT_EQ(std::tuple(session.lastMessage, session.lastMessageId, session.lastMessageTime),
                  std::tuple("", "", 100));
        EXPECT_TRUE(getDeletedMessageIds(db, "2", {"a"}).isEmpty());
    });
}

TEST(MessageWrites, ClearingKeepsUserSevenAndGroupSevenApart)
{
    // User 7 and group 7 share a number, and two rows sit under the bare id 7. Only the sender
    // tells them apart: g-bare comes from 8, so it belongs to the group.
    const QList<M> history{received("p", peerChat), received("g", groupChat), received("p-bare", "7"),
                           with(received("g-bare", "7"), &M::sendId, "8"), received("other", "group_8")};
    // A full id clears its own rows and the matching bare ones, and history cannot restore them.
    // The bare 7 is ambiguous: only the two bare rows go, no session is emptied and history brings
    // them back. The bare 8 fits only group_8 and works like the full id.
    const std::tuple<QString, QString, QString> cases[] = {
        {peerChat, "g g-bare other", "g g-bare other"},
        {groupChat, "other p p-bare", "other p p-bare"},
        {"7", "g other p", "g g-bare other p p-bare"},
        {"8", "g g-bare p p-bare", "g g-bare p p-bare"},
    };
    inStore([&](Db& db) {
        for (const auto& [cleared, left, afterHistory] : cases) {
            // The memory of a clearing goes with the session row: p, kept away at the end of the
            // first round, can be saved again in the second.
            db.remove<SessionEntity>("true");
            saveMessages(db, history, {});
            // Clearing the same chat for account 2 comes first and must have no effect on this
            // account's rows.
            clearSessionMessages(db, "2", cleared);
            clearSessionMessages(db, me, cleared);
            EXPECT_EQ(storedIds(db), left);
            EXPECT_EQ(db.select<SessionEntity>("unread_count = 0 AND last_message = ''").size(),
                      cleared == "7" ? 0 : 1);
            saveMessages(db, history, {});
            EXPECT_EQ(storedIds(db), afterHistory);
        }
        // A clearing covers only what came before it, so a message dated after it is stored in
        // group_8 again.
        saveMessages(db, {received("later", "group_8", nowMs() + 1000)}, {});
        EXPECT_EQ(idsOf(getMessagePage(db, me, "group_8", 9)), "later");
    });
}

TEST(MessageWrites, AReadNoticeMarksOnlyOwnMessagesOfTheChat)
{
    inStore([](Db& db) {
        insertAll(db, {own("a"), with(own("b"), &M::sessionId, "7"), with(own("c"), &M::sessionId, groupChat),
                       received("d")});
        // The notice gives the two users in reverse order and must still reach a, and b under the
        // bare id. The group's c and the received d stay unread.
        markSentMessagesAsRead(db, me, "p2p_7_1");
        EXPECT_EQ(idsOf(db.select<M>("is_read ORDER BY id")), "a b");
    });
}

TEST(InviteCards, ANewCardTakesTheStoredDecisionsOfItsOwnInvitation)
{
    // Stored JSON, incoming JSON, result. A stored 2, 3 or 4 is carried into the new card and also
    // settles status: adminStatus 3 turns status 1 into 3. With needAdminApprove, an invitee's 2
    // and an admin's 1 give status 1. A stored 1 is not carried over, as the last case shows. Ids
    // match whether written as number or string.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"id":12,"inviteeStatus":2,"adminStatus":2})", R"({"id":"12","inviteeStatus":1})",
         R"({"id":"12","inviteeStatus":2,"adminStatus":2,"status":2})"},
        {R"({"id":12,"inviteeStatus":2,"adminStatus":1})", R"({"id":12,"adminStatus":1,"needAdminApprove":true})",
         R"({"id":12,"inviteeStatus":2,"adminStatus":1,"needAdminApprove":true,"status":1})"},
        {R"({"id":12,"adminStatus":3})", R"({"id":12,"status":1})", R"({"id":12,"adminStatus":3,"status":3})"},
        {R"({"id":12,"status":4})", R"({"id":12,"status":1})", R"({"id":12,"status":4})"},
        {R"({"id":12,"status":1,"adminStatus":1})", R"({"id":12,"status":2})", R"({"id":12,"status":2})"},
    };
    // Id 123 begins with 12, so a match on raw text would wrongly take this card along.
    const M other = ofKind(22, R"({"id":123})", received("other"));
    inStore([&](Db& db) {
        for (const auto& [old, incoming, expected] : cases) {
            for (const bool asBatch : {false, true}) {
                db.remove<M>("true");
                insertAll(db, {other, ofKind(72, old, received("old"))});
                const M card = ofKind(22, incoming, received("new"));
                asBatch ? saveMessages(db, {card}, {}) : saveMessage(db, card);
                EXPECT_EQ(storedIds(db), "new other");
                EXPECT_EQ(Json::parse(stored(db, "new").content), Json::parse(expected));
            }
        }
        // Works on the row left by the last round, whose content is id 12 with status 2.
        updateGroupInviteStatus(db, me, "12", {.status = 3, .inviteeStatus = 3});
        EXPECT_EQ(Json::parse(stored(db, "new").content), Json::parse(R"({"id":12,"status":3,"inviteeStatus":3})"));
        EXPECT_EQ(stored(db, "other").content, other.content);
    });
}

M packet(const QString& id, int packetId, qint64 time = 1000)
{
    return ofKind(25, QString(R"({"packetId":%1})").arg(packetId), received(id, peerChat, time));
}

// Writes transferId as a string while packet writes packetId as a number, so the lookups have to
// handle both forms.
M transfer(const QString& id, int transferId, bool isReceipt = false)
{
    return ofKind(27, Json(QJsonObject{{"transferId", QString::number(transferId)}, {"isReceipt", isReceipt}}).encode(),
                  received(id));
}

TEST(MoneyMessages, ANewOneReplacesOnlyRowsOfTheSameFund)
{
    inStore([](Db& db) {
        // Near misses around fund 12: fund 123, a transfer that is no receipt, and a message whose
        // own id is 12. Only temp_rp_12 and receipt_12 may give way, to p12 and r12.
        insertAll(db, {packet("temp_rp_12", 12), packet("p123", 123), transfer("t12", 12),
                       transfer("receipt_12", 12, true), transfer("receipt_123", 123, true), received("12")});
        saveMessage(db, packet("p12", 12));
        saveMessage(db, transfer("r12", 12, true));
        EXPECT_EQ(storedIds(db), "12 p12 p123 r12 receipt_123 t12");
    });
}

TEST(MoneyMessages, AClaimMarksItsOwnFundForGood)
{
    inStore([](Db& db) {
        insertAll(db, {transfer("r12", 12, true), packet("p123", 123), transfer("t12", 12), packet("p12", 12),
                       with(packet("theirs", 12), &M::userId, "2")});
        // Fund 12 belongs to a receipt, a transfer and a packet here, and the transfer is found
        // although the receipt was inserted first. An empty account still finds a row, and 2 must
        // not match inside 12.
        EXPECT_EQ(findMessageByFundBizId(db, me, "12").value().messageId, "t12");
        EXPECT_EQ(findMessageByFundBizId(db, "", "123").value().messageId, "p123");
        EXPECT_FALSE(findMessageByFundBizId(db, me, "2"));

        const auto claimed = [&] {
            return idsOf(
                db.select<M>("content ->> 'isClaimed' AND content ->> 'status' = 'CLAIMED' ORDER BY message_id"));
        };
        markRedPacketMessageClaimed(db, "12", me);
        EXPECT_EQ(claimed(), "p12");
        markTransferMessageClaimed(db, "12", "");
        // Both rows are saved again without the claim, once by each writer, and must stay claimed.
        saveMessage(db, packet("p12", 12));
        saveMessages(db, {transfer("t12", 12)}, {});
        EXPECT_EQ(claimed(), "p12 r12 t12");
    });
}

TEST(MoneyMessages, APageAnnouncesClaimsAndStartsTheCleanUp)
{
    inStore([](Db& db) {
        // Inserted raw, so the duplicates survive until a page is read. Of the three packets p12
        // stays, although temp_rp_12 has a later time; of the two receipts one stays; the plain
        // 对方已收款 tip goes.
        insertAll(db, {packet("temp_rp_12", 12, 9000), packet("older", 12, 1000), packet("p12", 12, 2000),
                       transfer("t12", 12), transfer("r12", 12, true), transfer("receipt_12", 12, true),
                       ofKind(21, "对方已收款", received("obsolete")),
                       ofKind(25, R"({"packetId":5,"status":"EXHAUSTED"})", received("p5")),
                       ofKind(27, R"({"transferId":6,"status":"EXHAUSTED"})", received("t6")),
                       with(ofKind(21, "tip", received("tip")), &M::extraJson, R"({"transferId":8})")});
    });
    // The listeners are attached before the page is read, because reading it is what raises the
    // claims.
    const QObject context;
    QStringList claims;
    db().events().packetClaimed.listen(&context, [&](const QString& id) { claims << "packet " + id; });
    db().events().transferClaimed.listen(&context, [&](const QString& id) { claims << "transfer " + id; });
    await(db().read(getMessagePage, me, peerChat, 20));
    // An exhausted packet counts as claimed, an exhausted transfer does not. Transfer 8 is
    // announced by the tip that carries its id.
    EXPECT_THAT(claims, testing::UnorderedElementsAre("packet 5", "transfer 8"));
    EXPECT_EQ(await(db().read(storedIds)), "p12 p5 receipt_12 t12 t6 tip");
}

} // namespace
} // namespace ondrel::test
