/*
 * Drives frames from the server's socket through the running app and checks what they leave in the
 * database, on the screen and with listeners. Tests either act through the world, which sends
 * matching frames, or push a frame by hand to forge a sender or break its form. Handling is
 * asynchronous: expected changes are waited for, while a check that something did not happen needs
 * `drain` first. The tests at the end run without the app and cover the rules for frame types,
 * message types and message order.
 */
#include "core/common/message_type.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/message_store.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/feedback/feedback_util.h"
#include "services/message/active_chat_session.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/message_order.h"
#include "services/message/message_providers.h"
#include "services/money/fund_status_manager.h"
#include "support/world_test.h"

#include <random>

namespace ondrel::test {
namespace {

using devserver::World;

// The id of `me` as text, under which this account's rows are stored. By the same count `peer` is
// 10002, and the others used below are 10003, 10004 and 10006.
const QString owner = "10001";

class Dispatch : public WorldTest {
protected:
    // The message is sent before the launch, so it comes in by sync. Later checks count on this
    // one row being in the chat.
    void SetUp() override
    {
        world.send(me, chat, {"我的"});
        launchSynced();
    }

    // Goes straight to the socket, past the world, so the frame may claim any sender and the
    // world's own data does not change.
    void push(SocketCommand command, const char* data)
    {
        server.sockets().push(me, command, Json::parse(data).value());
    }

    /// Frames are handled in order, so once this one has arrived all before it have.
    void drain()
    {
        // A fresh id makes the marker unique, so a second drain cannot be satisfied by the marker
        // of the first.
        const QString marker = QString::number(server.nextId());
        // The marker comes from another account in a chat of its own, and so leaves the unread
        // counts and rows of the tested chats alone.
        world.send(me + 5, World::chatOf(me, me + 5), {marker});
        WAIT_FOR(session(World::chatOf(me, me + 5)).lastMessage == marker);
    }

    // Made while the fixture is constructed, before SetUp launches the app, so the sync finds the
    // group. `peer` owns it, and its id is 7.
    devserver::Group& group = world.createGroup("群", peer, {me, me + 2}, 7);
    const QObject watcher;
};

TEST_F(Dispatch, ABurstCountsForAClosedChatAndNotForAnOpenOne)
{
    int tips = 0;
    FeedbackUtil::sounds().listen(&watcher, [&] { ++tips; });
    ActiveChatSession::enter(chat, owner);
    world.send(peer, chat, {"开着"});
    WAIT_FOR(session(chat).lastMessage == "开着");
    // Neither number can be negative, so a sum of 0 shows that both are 0: an open chat collects
    // no unread messages and makes no sound.
    EXPECT_EQ(session(chat).unreadCount + tips, 0);

    ActiveChatSession::leave("10002");
    for (int index = 0; index < 120; ++index)
        world.send(peer, chat, {QString::number(index)});
    // Sends the last message a second time. It must be recognized as a duplicate, or the count
    // below would be 121.
    server.sockets().push(me, SocketCommand::PrivateMessage,
                          world.toJson(world.message(world.messageIds(chat).last()), me));
    ASSERT_TRUE(sees("99+"));
    // The badge can show before the duplicate is handled; the exact count means something only
    // once that frame is through as well.
    drain();
    EXPECT_EQ(session(chat).unreadCount, 120);
    EXPECT_EQ(session(chat).lastMessage, "119");
    // The test asks for a sound but not for a number, as how many a burst makes is left open.
    WAIT_FOR(tips > 0);
    WAIT_FOR(session(World::chatOf(me, me + 5)).name == "许知意") << "a stranger's name is fetched";
}

TEST_F(Dispatch, MentionsReadsAndRecallsReachTheirRows)
{
    world.send(peer, "group_7", {"看这里", 0, {{"atUserIds", "[10001]"}}});
    // The mention mark belongs to the session's preview alone; the stored message keeps its plain
    // text, as the next check shows.
    WAIT_FOR(session("group_7").lastMessage == "[有人@我] 看这里");
    EXPECT_EQ(contents("group_7"), QStringList{"看这里"});
    world.markRead(me, "group_7");
    // Reading the chat clears the count and also takes the mention mark off the preview.
    WAIT_FOR(session("group_7").unreadCount == 0 && session("group_7").lastMessage == "看这里");
    world.markRead(peer, chat);
    // The newest row here is the message from SetUp, written by `me`, so the peer's read shows on
    // it.
    WAIT_FOR(messages(chat).first().isRead);

    // Sender, recaller and the name in the tip. Recalling one's own message shows "你" or the
    // member's name; the group's owner recalling a message of somebody else shows as "管理员".
    const std::tuple<devserver::UserId, devserver::UserId, QString> recalls[] = {
        {me, me, "你"}, {me + 2, me + 2, "陈默"}, {me + 2, peer, "管理员"}};
    for (const auto& [sender, recaller, name] : recalls) {
        world.recall(recaller, world.send(sender, "group_7", {"收回"}).id);
        const QString recalled = name + "撤回了一条消息";
        // The tip replaces the newest row in place, and the preview of the session has to follow
        // it.
        WAIT_FOR(contents("group_7").first() == recalled && session("group_7").lastMessage == recalled);
    }
}

TEST_F(Dispatch, FriendAndGroupEventsChangeTheStore)
{
    std::optional<QJsonObject> pinned;
    GroupTopMessageNotifier::instance().listen(&watcher,
                                               [&](const QString&, const auto& message) { pinned = message; });
    // Dereferences the result at once, so group 7 must be in the store already; launchSynced sees
    // to that.
    const auto summary = [] { return *await(db().read(store::getGroupSummary, owner, "7")); };
    push(SocketCommand::OnlineStatus, R"({"userId": 10002, "online": true})");
    world.changeGroup(group, {{"isAllMuted", true}}, MessageType::GroupAllMuted);
    // One event carries two changes: the pinned message goes to the notifier's listeners, and the
    // other setting must still reach the group's row.
    world.changeGroup(group, {{"topMessage", QJsonObject{{"content", "顶"}}}, {"isForbidSave", true}},
                      MessageType::TopMessage);
    world.changeMember(group, me, {.isMuted = true});
    WAIT_FOR(pinned && summary().isAllMuted && summary().isForbidSave);
    WAIT_FOR(await(db().read(store::getGroupMember, owner, "7", owner))->isMuted);

    world.unfriend(me, peer);
    world.changeMember(group, me, {.quit = true});
    // Leaving marks the group as quit but keeps its row, which `summary` still reads; the friend's
    // row is gone.
    WAIT_FOR(summary().quit && !await(db().read(store::getFriend, owner, "10002")));
}

TEST_F(Dispatch, EventsInChatFramesActOnlyFromThoseEntitled)
{
    const auto summary = [] { return *await(db().read(store::getGroupSummary, owner, "7")); };
    const auto stored = [](qint64 id) {
        return await(db().read(store::getMessageByMessageId, owner, QString::number(id)));
    };
    const auto isRecalled = [&](qint64 id) { return stored(id)->status == MessageStatus::recalled; };
    world.changeMember(group, me + 3, {.isManager = true});
    // The right of a manager is judged by what the app has stored, so the row has to be there
    // before the cases run. Until it is, value_or keeps the wait from reading an empty result.
    WAIT_FOR(await(db().read(store::getGroupMember, owner, "7", "10004")).value_or(GroupMemberEntity()).isManager);
    // The targets of the recall cases. They must be stored before a case runs, because
    // `isRecalled` dereferences the row; hence the drain below.
    const qint64 mine = world.send(me, "group_7", {"我的群消息"}).id, minePrivate = world.send(me, chat, {"私聊"}).id;
    const qint64 theirs = world.send(me + 2, "group_7", {"他的"}).id,
                 another = world.send(me, "group_7", {"另一条"}).id;
    drain();

    using enum SocketCommand;
    const auto muted = [&] { return summary().isAllMuted; };
    // The cases run in order on one shared state, and `expected` is the state after the frame, not
    // whether it was accepted. The mute flag goes false (member refused), true (owner), false
    // (event), true (manager), false (sender 0). Likewise `mine` survives the member's recall and
    // falls to the owner's. Moving a case can change what the next ones prove.
    const struct {
        const char* what;
        SocketCommand command;
        QString data;
        // Reads the store or manager anew when called, so it must not run before the frame has
        // been handled.
        std::function<bool()> effect;
        bool expected;
    } cases[] = {
        {"mute by a member", GroupMessage, R"("type": 95, "groupId": 7, "sendId": 10003, "isMuted": true)", muted,
         false},
        {"mute by the owner", GroupMessage, R"("type": 95, "groupId": 7, "sendId": 10002, "isMuted": true)", muted,
         true},
        {"unmute as an event", Event, R"("eventType": 95, "payload": {"groupId": 7, "isMuted": false})", muted, false},
        {"mute by a manager", GroupMessage, R"("type": 95, "groupId": 7, "sendId": 10004, "isMuted": true)", muted,
         true},
        {"unmute by the service", GroupMessage, R"("type": 95, "groupId": 7, "sendId": 0, "isMuted": false)", muted,
         false},
        {"a member recalls mine", GroupMessage,
         QString(R"("type": 10, "groupId": 7, "sendId": 10003, "content": "%1")").arg(mine),
         [&] { return isRecalled(mine); }, false},
        {"the owner recalls mine", GroupMessage,
         QString(R"("type": 10, "groupId": 7, "sendId": 10002, "content": "%1")").arg(mine),
         [&] { return isRecalled(mine); }, true},
        {"a member recalls its own", GroupMessage,
         QString(R"("type": 10, "groupId": 7, "sendId": 10003, "content": "%1")").arg(theirs),
         [&] { return isRecalled(theirs); }, true},
        {"a recall event", Event,
         QString(R"("eventType": 10, "payload": {"groupId": 7, "sendId": 10003, "content": "%1"})").arg(another),
         [&] { return isRecalled(another); }, true},
        {"the peer recalls mine", PrivateMessage,
         QString(R"("type": 10, "sendId": 10002, "recvId": 10001, "content": "%1")").arg(minePrivate),
         [&] { return isRecalled(minePrivate); }, false},
        {"a member mutes me", GroupMessage,
         R"("type": 96, "groupId": 7, "sendId": 10003, "userIds": [10001], "isMuted": true)",
         [&] { return await(db().read(store::getGroupMember, owner, "7", owner))->isMuted; }, false},
        {"the peer claims money", PrivateMessage,
         R"("type": 26, "sendId": 10002, "fundType": "red_packet", "bizId": 12, "status": "CLAIMED", "operatorId": 10001)",
         [] { return FundStatusManager::instance().isRedPacketClaimed("12"); }, false},
        {"a stranger unfriends the peer", PrivateMessage, R"("type": 81, "sendId": 10006, "friendId": 10002)",
         [] { return !await(db().read(store::getFriend, owner, "10002")); }, false},
        {"a member says I left", GroupMessage, R"("type": 91, "groupId": 7, "sendId": 10003)",
         [&] { return summary().quit; }, false},
        {"I leave on another device", GroupMessage, R"("type": 91, "groupId": 7, "sendId": 10001)",
         [&] { return summary().quit; }, true},
    };
    // Gives each pushed frame an id of its own, from 900001 on, by which the last check can look
    // it up in the message table.
    qint64 frameId = 900'000;
    for (const auto& [what, command, data, effect, expected] : cases) {
        SCOPED_TRACE(what);
        // `data` holds bare fields without braces; the id and the outer object are put around it
        // here.
        push(command, QString(R"({"id": %1, %2})").arg(++frameId).arg(data).toUtf8().constData());
        // Needed above all for the refused frames: without it "nothing changed" would hold simply
        // because the frame had not arrived yet.
        drain();
        EXPECT_EQ(effect(), expected);
        EXPECT_FALSE(stored(frameId)) << "an event is never drawn as a message";
    }
}

TEST_F(Dispatch, MoneyEventsLeaveOneTipOrReceiptEach)
{
    // The ids in these two messages, 12 and 34, are what the events below refer to as bizId.
    world.send(me, chat, {R"({"packetId": 12})", 25});
    world.send(me, chat, {R"({"transferId": 34, "amount": "1.00"})", 27});
    // The same events come twice, as after a repeated delivery; the second round must not add
    // another tip or receipt.
    for (int repeat = 0; repeat < 2; ++repeat) {
        push(
            SocketCommand::Event,
            R"({"eventType": 26, "payload": {"fundType": "red_packet", "bizId": 12, "status": "CLAIMED", "operatorId": 10002}})");
        push(
            SocketCommand::Event,
            R"({"eventType": 26, "payload": {"fundType": "transfer", "bizId": 34, "status": "CLAIMED", "operatorId": 10002}})");
    }
    drain();
    EXPECT_EQ(contents(chat).filter("群成员 领取了你的红包").size(), 1);
    EXPECT_EQ(contents(chat).filter("isReceipt").size(), 1);
    EXPECT_TRUE(FundStatusManager::instance().isTransferClaimed("34"));
}

TEST_F(Dispatch, SignalsAndNonsenseAreNeverStoredAndOnlyTheServiceEndsASession)
{
    QList<qint64> signals;
    FrameDispatcher::instance().callSignals.listen(&watcher, [&](qint64 type, const Frame&) { signals.append(type); });
    // Of the three signals, 100 has no time and passes, 101 with the long past time 5 is dropped,
    // and 104 passes despite the same old time, being one that closes a call. The other frames
    // lack fields or have the wrong form.
    for (const char* data :
         {R"({"id": 1, "type": 100, "sendId": 10002})", R"({"id": 2, "type": 101, "sendId": 10002, "sendTime": 5})",
          R"({"id": 3, "type": 104, "sendId": 10002, "sendTime": 5})", R"({"type": 86, "sendId": 10002})",
          R"({"type": 10})", R"({"type": [], "content": {}})", "[]", "null"})
        push(SocketCommand::PrivateMessage, data);
    push(SocketCommand::Event, R"({"eventType": 96, "payload": {"userIds": 5}})");
    // Also shows that the dispatcher still works after the malformed frames, since the marker has
    // to get through.
    drain();
    EXPECT_EQ(signals, (QList<qint64>{100, 104}));
    EXPECT_EQ(contents(chat), QStringList{"我的"});

    // Comes last because it ends the session; a drain after it could not succeed.
    push(SocketCommand::ForcedOffline, "{}");
    ASSERT_TRUE(sees("您的账号已在其他设备登录"));
    WAIT_FOR(location() == "/login");
}

TEST_F(Dispatch, AChatsStreamGivesItsFirstValueAtOnceAndABurstOnce)
{
    QList<qsizetype> sizes;
    MessagesStreamProvider stream(chat, nullptr);
    stream.listen(&watcher, [&](const auto& state) { sizes.append(state.get().size()); });
    // The first value holds the one message from SetUp, without any new frame to trigger it.
    WAIT_FOR(sizes == QList<qsizetype>{1});
    for (int index = 0; index < 60; ++index)
        world.send(peer, chat, {"多"});
    // There are now 61 messages, but the stream stops at its initial limit of 50.
    WAIT_FOR(sizes.last() == 50);
    // Sixty messages may cause just a handful of values: a burst is gathered instead of emitted
    // row by row.
    EXPECT_LT(sizes.size(), 6);
    stream.setMessageLimit(80);
    // With room for 80 rows, all 61 appear.
    WAIT_FOR(sizes.last() == 61);
    // A second provider for the same chat starts with the raised limit, so the limit belongs to
    // the chat and not to one object.
    EXPECT_EQ(MessagesStreamProvider(chat, nullptr).messageLimit(), 80);
}

TEST(FrameTypes, RequestCountsReadTheEventTypeAndThenThePayloads)
{
    // A readable eventType wins (75), then the payload's type over the outer one (74 over 73),
    // then the outer type, also as text, and the payload's messageType. An eventType that is
    // present but unreadable gives 0 and does not fall through to the payload.
    const std::pair<const char*, qint64> cases[] = {
        {R"({"eventType": 75, "type": 70, "payload": {"type": 74}})", 75},
        {R"({"type": 73, "payload": {"type": 74}})", 74},
        {R"({"type": "74"})", 74},
        {R"({"payload": {"messageType": 70}})", 70},
        {R"({"eventType": "none", "payload": {"type": 74}})", 0},
    };
    for (const auto& [data, type] : cases) {
        const Frame frame(Json::parse(QString(R"({"cmd": 6, "data": %1})").arg(data)).value(), owner);
        EXPECT_EQ(frame.requestType, type) << data;
    }
}

TEST(MessageRules, NamesAndOrder)
{
    // A given text wins over the code, so "location" with 26 stays "location"; the code counts
    // when the text is empty, as 88 gives "system". Case is ignored. Note that "21" becomes
    // "tip_text", while "tip_text" itself becomes "text", so normalizing twice is not the same as
    // once.
    const std::tuple<QString, int, QString> names[] = {
        {"IMAGE", 0, "image"},   {"Voice", 0, "audio"},          {"21", 0, "tip_text"},
        {"tip_text", 0, "text"}, {"72", 0, "group_invite_card"}, {"", 73, "unknown"},
        {"", 88, "system"},      {"location", 26, "location"},   {"-1", 5, "-1"}};
    for (const auto& [type, code, name] : names)
        EXPECT_EQ(normalizeMessageType(type, code), name);

    // Sequence numbers beat times: 121 is newer than 120 although its time is 1 against 9.
    const MessageEntity below{.timestamp = 9, .seqNo = 120}, above{.timestamp = 1, .seqNo = 121};
    // A row without a number of its own is placed by its virtual one: 120.0003 falls between 120
    // and 121.
    const MessageEntity echo{.timestamp = 5, .extraJson = R"({"virtualSeqNo": 120.0003})"};
    EXPECT_EQ(MessageOrder::sortedNewestFirst({below, above, echo}), (QList{above, echo, below}));

    // Numbered and unnumbered rows whose times contradict the numbers make the comparison circular.
    std::mt19937 random(1);
    QList<MessageEntity> mixed;
    for (int id = 1; id <= 500; ++id)
        mixed.append({.id = id, .timestamp = qint64(random() % 50), .seqNo = random() % 2 * (random() % 50)});
    // No single order is right for such rows, so the check is that sorting neither loses nor
    // doubles one.
    EXPECT_TRUE(std::ranges::is_permutation(MessageOrder::sortedNewestFirst(mixed), mixed));
}

TEST(MessageTypes, TextsStandForTheirKind)
{
    using enum MessageType;
    // The two flags are the results of isType and isExactType. The loose test accepts other
    // spellings, such as "RED_PACKET" or "voice", which the exact test refuses; "27" is another
    // kind and fails both.
    const std::tuple<QString, MessageType, bool, bool> cases[] = {
        {"25", RedPacket, true, true},          {"red_packet", RedPacket, true, true},
        {"RED_PACKET", RedPacket, true, false}, {"27", RedPacket, false, false},
        {"voice", Voice, true, false},          {"77", GroupInviteCard, true, false},
        {"tip_text", TextTip, true, true},      {"recall", TextTip, false, false},
        {"110", CallRecord, true, true},        {"act_rt_voice", VoiceCallRecord, true, true}};
    for (const auto& [text, type, stands, exactly] : cases) {
        EXPECT_EQ(isType(text, type), stands) << qPrintable(text);
        EXPECT_EQ(isExactType(text, type), exactly) << qPrintable(text);
    }
    // With an empty text the numeric code decides.
    EXPECT_TRUE(isType("", 25, RedPacket));
    EXPECT_EQ(parseMessageType("voice"), Voice);
    EXPECT_EQ(parseMessageType("forward_record"), MergedRecord);
    EXPECT_EQ(parseMessageType("23"), MergedRecord);
    // An unlisted name gives no type at all, although normalizeMessageType lets the same text
    // through unchanged.
    EXPECT_EQ(parseMessageType("location"), std::nullopt);

    QList<int> closing;
    // Walks the whole range instead of testing the known signals, so a type that wrongly counts as
    // closing is noticed as well as one that is missing.
    for (int type = 100; type <= 211; ++type)
        if (isClosingCallSignal(type))
            closing.append(type);
    EXPECT_EQ(closing, (QList<int>{103, 104, 105, 106, 111, 202, 205}));
}

} // namespace
} // namespace ondrel::test
