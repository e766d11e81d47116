/*
 * Covers sending red packets and transfers, from reading an amount to the message row stored in
 * the chat. The first tests check the amount, form, search and row functions without a window. The
 * MoneySend tests then drive the real pages: they open a route with the chat's details, fill the
 * form, type the pay password, and compare the request, the server's books, the stored messages
 * and the painted bubbles. Client and server work side by side, so these tests wait for a visible
 * or counted effect before checking what must follow from it.
 */
#include "chat/chat_test.h"
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "devserver/files.h"
#include "devserver/money_book.h"
#include "devserver/pictures.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "features/red_packet/send/red_packet_form.h"
#include "features/transfer/send/transfer_form.h"
#include "features/transfer/send/transfer_member_picker.h"
#include "services/account/current_user_notifier.h"
#include "services/images/beautiful_mark_resolver.h"
#include "services/money/money_amount.h"
#include "services/money/red_packet_sender.h"
#include "services/money/transfer_sender.h"
#include "services/money/wallet_notifier.h"
#include "services/people/group_members.h"
#include "services/people/people_directory.h"
#include "shared/widgets/people/avatar_widget.h"
#include "support/world_test.h"

#include <QUuid>

namespace ondrel::test {
namespace {

using devserver::UserId;
using devserver::demo::chen;
using devserver::demo::xia;

TEST(MoneyAmount, TextsAreReadAndWrittenInWholeCents)
{
    // Digits past the second decimal are cut, not rounded, so "199.999" gives 19999. A leading or
    // trailing point is fine as long as there is a digit, and outer spaces are ignored. Signs,
    // exponents and a second point give no value, which is distinct from zero.
    const std::pair<QString, std::optional<qint64>> texts[] = {
        {"12", 1200},         {"0.35", 35},          {"10.5", 1050},
        {"3.", 300},          {" 0.01 ", 1},         {"199.999", 19999},
        {".5", 50},           {"", std::nullopt},    {".", std::nullopt},
        {"-1", std::nullopt}, {"1e3", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& [text, cents] : texts)
        EXPECT_EQ(MoneyAmount::centsOf(text), cents) << text.toStdString();
    EXPECT_EQ(MoneyAmount::textOf(5), "0.05");
    EXPECT_EQ(MoneyAmount::textOf(3000), "30.00");
    // Twelve digits of yuan times six digits of shares pass what one qint64 holds.
    EXPECT_EQ(MoneyAmount::textOf(__int128(99'999'999'999'900) * 999'999), "999998999999000001.00");
    // A balance arrives as a double and has to be rounded: 0.29 * 100 comes out slightly below 29,
    // and cutting it would lose a cent.
    EXPECT_EQ(MoneyAmount::centsOfBalance(5.5), 550);
    EXPECT_EQ(MoneyAmount::centsOfBalance(0.29), 29);
}

TEST(RedPacketForm, TheChecksRunInTheirOrderInWholeCents)
{
    // Each row breaks one rule, or several to show which is told first: amount, then count, then
    // the limits, and the balance last. For kind 1 in a group the amount is one share, so 10 times
    // 3 needs 3000 cents; 2999 is refused. For kind 2 it is the total, limited to 200.00 per
    // share, so three shares allow 600.00 and 600.01 fails. A one-to-one packet ignores the count.
    // Balances are in cents.
    const struct {
        bool isGroup;
        int kind;
        QString amount;
        QString count;
        QString maxShare;
        qint64 balance;
        QString total;
        QString refusal;
    } cases[] = {
        {false, 1, "", "", "200.00", 100'000, "0.00", "请输入有效金额"},
        {false, 1, "0", "", "200.00", 100'000, "0.00", "请输入有效金额"},
        {true, 2, "0.00", "3", "200.00", 100'000, "0.00", "请输入有效金额"},
        {true, 2, "5", "", "200.00", 100'000, "5.00", "红包份数至少为 1 份"},
        {true, 1, "5", "0", "200.00", 100'000, "0.00", "红包份数至少为 1 份"},
        {false, 1, "200.01", "", "200.00", 100'000, "200.01", "单份金额不能超过 200.00 元"},
        {false, 1, "200", "", "200.00", 100'000, "200.00", ""},
        {true, 2, "0.02", "3", "200.00", 100'000, "0.02", "拼手气总额过低，每人至少需分得 0.01 元"},
        {true, 2, "0.03", "3", "200.00", 100'000, "0.03", ""},
        {true, 2, "600.01", "3", "200.00", 100'000'000, "600.01", "拼手气总额不能超过 600.00 元"},
        // 0.35 is exactly 35 cents, so 35 shares of a cent each pass.
        {true, 2, "0.35", "35", "200.00", 100'000, "0.35", ""},
        {true, 1, "10", "3", "200.00", 3000, "30.00", ""},
        {true, 1, "10", "3", "200.00", 2999, "30.00", "零钱余额不足，当前余额 ¥29.99"},
        {true, 1, "201", "3", "200.00", 100'000, "603.00", "单份金额不能超过 200.00 元"},
        {false, 1, "6", "", "200.00", 550, "6.00", "零钱余额不足，当前余额 ¥5.50"},
        // A limit that is no number is shown as it is and checked as 200.
        {false, 1, "200.01", "", "很多", 100'000, "200.01", "单份金额不能超过 很多 元"},
        {true, 1, "999999999999", "999999", "200.00", 0, "999998999999000001.00", "单份金额不能超过 200.00 元"},
    };
    // A form that passes gives no refusal, which the table writes as an empty text.
    for (const auto& each : cases) {
        RedPacketForm form(each.isGroup);
        form.kind = each.kind;
        form.amount = each.amount;
        form.countText = each.count;
        form.maxShareAmount = each.maxShare;
        EXPECT_EQ(form.totalText(), each.total) << each.amount.toStdString();
        EXPECT_EQ(form.refusal(each.balance).value_or(""), each.refusal) << each.amount.toStdString();
    }

    // Unreadable details give a private chat with empty ids and one member, not an error. A
    // numeric target id, as 88 below, is turned into text.
    const MoneyChat none = MoneyChat::fromExtra(Json("nonsense"));
    EXPECT_EQ(std::tuple(none.sessionId, none.isGroup, none.targetId, none.groupMemberCount),
              std::tuple(QString(), false, QString(), 1));
    const MoneyChat group = MoneyChat::fromExtra(Json(QJsonObject{{"isGroup", true}, {"targetId", 88}}));
    EXPECT_EQ(std::tuple(group.isGroup, group.targetId, group.groupMemberCount), std::tuple(true, QString("88"), 1));
    // The suggested count follows the group's size but is held between 1 and 10.
    EXPECT_EQ(RedPacketForm::initialCount(0), "1");
    EXPECT_EQ(RedPacketForm::initialCount(7), "7");
    EXPECT_EQ(RedPacketForm::initialCount(25), "10");

    // A normal group packet sends its share; a one-to-one packet is always one normal share.
    RedPacketForm normal(true);
    normal.kind = RedPacketForm::normal;
    normal.amount = "10";
    normal.countText = "3";
    normal.remark = "  ";
    // The amount sent is the single share of 10.00, not the total of 30.00; kind and count tell
    // how to read it. The blank remark becomes the greeting when the body is written.
    const RedPacketSendParam shares = normal.param("88");
    EXPECT_EQ(std::tuple(shares.scene, shares.kind, shares.amount, shares.count, shares.targetId),
              std::tuple(2, 1, QString("10.00"), 3, QString("88")));
    EXPECT_EQ(shares.toJson()["remark"], defaultGreeting());
    RedPacketForm single(false);
    single.amount = "8.8";
    // A leftover count must not leak into a private packet: the parameters still say one share.
    single.countText = "5";
    const RedPacketSendParam one = single.param("1002");
    EXPECT_EQ(std::tuple(one.scene, one.kind, one.amount, one.count), std::tuple(1, 1, QString("8.80"), 1));
}

TEST(TransferForm, TheChecksRunInTheirOrderAndTheSearchFindsNamesAndIds)
{
    // The payee is checked first, with different words for a group and a private chat, then
    // payment to oneself, then the amount, then the balance. Paying exactly the whole balance is
    // allowed, as 5 against 500 cents shows.
    const struct {
        bool isGroup;
        QString payee;
        QString amount;
        qint64 balance;
        QString refusal;
    } cases[] = {
        {true, "", "5", 1000, "请先选择收款群成员"},
        {false, "", "5", 1000, "收款人信息无效"},
        {false, "10001", "5", 1000, "不能给自己转账"},
        {false, "1002", "", 1000, "请输入有效转账金额 (最低 0.01 元)"},
        {false, "1002", "0", 1000, "请输入有效转账金额 (最低 0.01 元)"},
        {false, "1002", "0.01", 1000, ""},
        {false, "1002", "5.01", 500, "零钱余额不足，当前余额 ¥5.00"},
        {false, "1002", "5", 500, ""},
    };
    for (const auto& each : cases) {
        const TransferForm form{.isGroup = each.isGroup, .payeeId = each.payee, .amount = each.amount};
        EXPECT_EQ(form.refusal("10001", each.balance).value_or(""), each.refusal) << each.amount.toStdString();
    }
    // The form trims the note, which the send parameters by themselves leave alone. The request id
    // and password are still empty at this point, and there is no group id because the scene is 1.
    const TransferForm single{.payeeId = "1002", .amount = "5", .note = " 饭钱 "};
    EXPECT_EQ(single.param("1002").toJson(), (QJsonObject{{"requestId", ""},
                                                          {"scene", 1},
                                                          {"receiverId", "1002"},
                                                          {"amount", "5.00"},
                                                          {"payPassword", ""},
                                                          {"remark", "饭钱"}}));
    // In a group the argument of param is the group, while the payee stays the one chosen in the
    // form.
    EXPECT_EQ(TransferForm({.isGroup = true, .payeeId = "7", .amount = "1"}).param("88").toJson()["groupId"], "88");

    const auto member = [](const QString& id, const QString& shown, std::optional<QString> remark = {}) {
        return GroupMemberEntity{.memberUserId = id, .showNickName = shown, .remarkNickName = std::move(remark)};
    };
    // The second argument is the user's own id, which is kept out of every result, even when his
    // own name is searched for. The empty remark of 20020 counts as none, so his shown name is
    // used.
    const PayeeSearch search({member("10001", "我自己"), member("10020", "Alice"), member("10302", "bob", "老BOB"),
                              member("20020", "苏晴", "")},
                             "10001");
    const auto ids = [&](const QString& query) {
        QStringList found;
        for (const GroupMemberEntity& each : search.matching(query))
            found.append(each.memberUserId);
        return found;
    };
    // An empty query lists everyone but the user, in the order given.
    EXPECT_EQ(ids(""), QStringList({"10020", "10302", "20020"}));
    // The query is trimmed and compared without regard to case.
    EXPECT_EQ(ids(" ALI "), QStringList({"10020"}));
    // The remark names the member, so the shown name no longer finds him.
    EXPECT_EQ(ids("bob"), QStringList({"10302"}));
    EXPECT_EQ(ids("老b"), QStringList({"10302"}));
    // Ids match on any part: 10020 and 20020 contain "020", 10302 does not.
    EXPECT_EQ(ids("020"), QStringList({"10020", "20020"}));
    EXPECT_EQ(ids("苏"), QStringList({"20020"}));
    EXPECT_EQ(ids("我自己"), QStringList());
}

TEST(MoneyMessageRows, TheSessionIsThePagesThenThePaymentsThenOneMadeOfTheTarget)
{
    const RedPacketDetail packet{.id = "77", .kind = 2, .remark = "大吉", .expiresAt = "2030-01-01T00:00:00Z"};
    // The page's session wins over the one in the payment, as the last row shows. With neither,
    // one is built from the target, with the prefix p2p_ or group_.
    const struct {
        bool isGroup;
        QString pageSession;
        QString paidSession;
        QString target;
        QString session;
    } rows[] = {
        {false, "", "", "1002", "p2p_1002"},
        {true, "", "", "88", "group_88"},
        {true, "", "group_88", "88", "group_88"},
        {false, "p2p_10001_1002", "p2p_x", "1002", "p2p_10001_1002"},
    };
    for (const auto& each : rows) {
        // Each round works on its own copy, so a payment session set in one row does not reach the
        // next.
        RedPacketDetail paid = packet;
        paid.sessionId = each.paidSession;
        const MessageEntity row = redPacketMessageRow({.param = {.targetId = each.target},
                                                       .ownerId = "10001",
                                                       .sessionId = each.pageSession,
                                                       .isGroup = each.isGroup},
                                                      paid, 5);
        EXPECT_EQ(row.sessionId, each.session);
        // The temporary message id is a prefix plus the packet's id, so it can be traced back to
        // the payment. The send time is the value passed in, here 5.
        EXPECT_EQ(std::tuple(row.messageId, row.recvId, row.type, row.messageType, row.sendTime, row.isSelf),
                  std::tuple(QString("temp_rp_77"), each.target, QString("25"), 25, qint64(5), true));
        // A missing cover is written as null, not left out, so the stored content has the same
        // keys in either case.
        EXPECT_EQ(Json::parse(row.content).object(), (QJsonObject{{"packetId", "77"},
                                                                  {"kind", 2},
                                                                  {"coverUrl", QJsonValue::Null},
                                                                  {"remark", "大吉"},
                                                                  {"expiresAt", "2030-01-01T00:00:00Z"}}));
    }

    const TransferDetail transfer{.id = "9", .senderId = "10001", .receiverId = "1002", .amount = "5.00"};
    // Scene 1 makes the row private even though a group id is filled in: the session comes from
    // the receiver.
    const MessageEntity single =
        transferMessageRow({.param = {.scene = 1, .groupId = "88"}, .ownerId = "10001"}, transfer, 5);
    EXPECT_EQ(std::tuple(single.sessionId, single.messageId, single.recvId),
              std::tuple(QString("p2p_1002"), QString("temp_tf_9"), QString("1002")));
    const Json content = Json::parse(single.content);
    // Both halves matter: the key has to exist and its value has to be null.
    EXPECT_TRUE(content.contains("groupId") && !content["groupId"].isPresent());
    EXPECT_TRUE(content.contains("receiverName") && !content["receiverName"].isPresent());
    // With scene 2 the same transfer belongs to the group, and group id and receiver name are now
    // filled.
    const MessageEntity inGroup = transferMessageRow(
        {.param = {.scene = 2, .groupId = "88"}, .ownerId = "10001", .receiverName = "苏晴"}, transfer, 5);
    EXPECT_EQ(inGroup.sessionId, "group_88");
    EXPECT_EQ(Json::parse(inGroup.content)["groupId"].text(), "88");
    EXPECT_EQ(Json::parse(inGroup.content)["receiverName"].text(), "苏晴");
}

/// Sends from the pages, through the real window, against the books of the devserver.
class MoneySend : public ChatTest {
protected:
    // Tests look for these digits in the raw request and in the log, where they must not turn up.
    static constexpr char password[] = "246810";

    MoneySend()
    {
        // The account needs a pay password and money before a page opens. The wallet reference
        // below is set by its own initialiser, so it is ready when this body runs. The change adds
        // 1000.00 to the balance; it does not set it.
        server.state<devserver::Security>().setPayPassword(me, password);
        wallets.change(server, me, 100'000);
    }

    /// A group of `me`, the peer and two more, whose members are stored.
    qint64 openGroup()
    {
        // The group exists on the server before the client starts. The member download is awaited
        // because the picker and the names on the page need the stored rows. The id returned also
        // forms the session, "group_" plus the id.
        const qint64 id = world.createGroup("饭搭子", me, {peer, chen, xia}).id;
        launchSynced();
        await(members().download(QString::number(id)));
        return id;
    }

    // Builds the details a chat page passes on. The default of 4 matches the group made by
    // openGroup; another number shows that a page relies on what it was told.
    static QJsonObject groupChat(qint64 id, int members = 4)
    {
        return {{"sessionId", "group_" + QString::number(id)},
                {"isGroup", true},
                {"targetId", QString::number(id)},
                {"groupMemberCount", members}};
    }

    QJsonObject privateChat() const
    {
        return {{"sessionId", chat}, {"isGroup", false}, {"targetId", QString::number(peer)}};
    }

    using ChatTest::open;

    // Pushes a page together with its chat details. This overload would hide the base's open for
    // sessions, so the using declaration above has to stay.
    void open(const char* route, const QJsonObject& extra)
    {
        routerProvider().push(route, Json(extra));
        settle();
    }

    // Typing the digits is enough; no button is pressed afterwards. If the keypad does not appear,
    // the assertion leaves only this helper and the calling test runs on.
    void pay(const QString& digits = password)
    {
        ASSERT_TRUE(sees("请输入支付密码"));
        type(digits);
    }

    // Red packets are stored with message type 25 and transfers with 27.
    QList<MessageEntity> moneyMessages(const QString& sessionId, int type)
    {
        QList<MessageEntity> found;
        for (const MessageEntity& message : messages(sessionId))
            if (message.messageType == type)
                found.append(message);
        return found;
    }

    // This is the server's balance in cents. The client's copy is in walletProvider and may lag
    // behind, so tests wait for that one.
    qint64 balance() const { return wallets.balanceOf(me); }

    /// How many bubbles of the open chat paint this text.
    static qsizetype bubblesWith(const QString& text)
    {
        // A part counts only when its whole text is equal, so a longer text containing it is not
        // counted.
        return std::ranges::count(list().paintedParts(), text, &PaintedPart::text);
    }

    devserver::Wallets& wallets = server.state<devserver::Wallets>();
};

TEST_F(MoneySend, AGroupPacketWithACoverIsPaidStoredOnceAndDebited)
{
    const qint64 group = openGroup();
    const QString session = "group_" + QString::number(group);
    const qint64 before = balance();
    open(session);
    // The page is told of 3 members although the group has 4, and the count field starts with 3.
    open("/send_red_packet", groupChat(group, 3));
    ASSERT_TRUE(sees("发群红包"));
    EXPECT_EQ(textOf("填写个数"), "3");
    EXPECT_TRUE(isShown("总金额"));

    // The cover must be a real image file, because it is uploaded and its id is expected in the
    // request.
    const QString picture = homeDir() + "/cover.png";
    ASSERT_TRUE(devserver::paintQrCode("封面").save(picture));
    click("红包封面");
    chooseFiles({picture});
    ASSERT_TRUE(sees("已设置"));

    // Switching the kind changes the meaning of the amount field from total to single share, so 10
    // for 3 people costs 30.00.
    click("普通红包");
    ASSERT_TRUE(sees("单个金额"));
    fill("0.00", "10");
    ASSERT_TRUE(sees("¥30.00"));
    click("发红包");
    ASSERT_TRUE(sees("请输入支付密码"));
    // The total now appears twice: on the page and on the keypad above it.
    EXPECT_EQ(findAll("¥30.00").size(), 2);
    type(password);
    ASSERT_TRUE(sees("红包发送成功"));
    WAIT_FOR(location() != "/send_red_packet");

    // The server reads the body after deciphering it, while the raw body is what travelled. The
    // password may not be readable in the latter.
    const devserver::Request sent = server.lastRequest("/redPacket/send");
    EXPECT_TRUE(sent.wasEnciphered);
    EXPECT_FALSE(sent.rawBody.contains(password));
    EXPECT_EQ(sent.body["amount"].text(), "10.00");
    EXPECT_EQ(sent.body["count"].integer(), 3);
    EXPECT_EQ(sent.body["kind"].integer(), 1);
    EXPECT_EQ(sent.body["scene"].integer(), 2);
    EXPECT_FALSE(sent.body["coverId"].text().isEmpty());
    // The request id has to be a random UUID.
    EXPECT_EQ(QUuid::fromString(sent.body["requestId"].text()).version(), QUuid::Random);
    EXPECT_EQ(balance(), before - 3000);

    // One bubble at once, and still one once the server's copy has come.
    WAIT_FOR(bubblesWith("Ondrel红包") == 1);
    // The check right after sending sees only the page's own row. After the sync the server's
    // message has arrived too, and it must replace that row rather than stand beside it.
    waitUntilSynced();
    settle();
    EXPECT_EQ(bubblesWith("Ondrel红包"), 1);
    const QList<MessageEntity> stored = moneyMessages(session, 25);
    ASSERT_EQ(stored.size(), 1);
    const auto& packets = server.state<devserver::MoneyBook>().packets();
    ASSERT_EQ(packets.size(), 1u);
    // The one stored row has to name the one packet in the server's book, which is keyed by packet
    // id.
    EXPECT_EQ(Json::parse(stored[0].content)["packetId"].text(), QString::number(packets.begin()->first));
    WAIT_FOR(MoneyAmount::centsOfBalance(walletProvider()->balance) == before - 3000);
}

TEST_F(MoneySend, RefusalsAskForNothingOrTellTheServicesWords)
{
    launchSynced();
    // A private chat offers neither a count nor a choice of kind.
    open("/send_red_packet", privateChat());
    ASSERT_TRUE(sees("单份上限为 200.00 元"));
    EXPECT_FALSE(isShown("红包个数") || isShown("拼手气红包"));
    // The balance of 1000.00 would cover 300, so only the share limit can refuse it.
    fill("0.00", "300");
    click("发红包");
    ASSERT_TRUE(sees("单份金额不能超过 200.00 元"));

    // The change takes a difference, so this brings the balance to exactly 5.50. The wait matters:
    // with the old balance still held by the client, 6 would pass the check and the keypad would
    // open.
    wallets.change(server, me, 550 - balance());
    WAIT_FOR(MoneyAmount::centsOfBalance(walletProvider()->balance) == 550);
    fill("0.00", "6");
    click("发红包");
    ASSERT_TRUE(sees("零钱余额不足，当前余额 ¥5.50"));

    // A dismissed keypad sends nothing and leaves the button as it was.
    fill("0.00", "5");
    click("发红包");
    ASSERT_TRUE(sees("请输入支付密码"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("请输入支付密码"));
    EXPECT_EQ(server.requestCount("/redPacket/send"), 0);

    click("发红包");
    // A wrong password is found out by the service, so a request is made, but nothing is debited
    // and the page stays open for another try.
    pay("111111");
    ASSERT_TRUE(sees("发送红包失败: 支付密码错误"));
    EXPECT_EQ(location(), "/send_red_packet");
    EXPECT_EQ(balance(), 550);
    // A refusal for want of a pay password is told as any other, and the page stays as it was.
    server.faults().fail("/redPacket/send", "请先设置支付密码", 500, 1);
    click("发红包");
    pay();
    ASSERT_TRUE(sees("发送红包失败: 请先设置支付密码"));
    settle();
    EXPECT_FALSE(isShown("未设置支付密码"));
    EXPECT_EQ(location(), "/send_red_packet");
    click("发红包");
    pay();
    ASSERT_TRUE(sees("红包发送成功"));
    const QList<devserver::Request> sends = server.requests("/redPacket/send");
    // Three requests: wrong password, planted failure, success. The dismissed keypad added none.
    // The first and last carry different request ids, so the later attempt is not taken as a
    // repeat of the first.
    ASSERT_EQ(sends.size(), 3);
    EXPECT_NE(sends[0].body["requestId"].text(), sends[2].body["requestId"].text());
    EXPECT_EQ(std::tuple(sends[2].body["scene"].integer(), sends[2].body["kind"].integer(),
                         sends[2].body["count"].integer(), sends[2].body["targetId"].text()),
              std::tuple(1, 1, 1, QString::number(peer)));
    // 550 cents less the 500 paid, which also proves that the two refused attempts cost nothing.
    EXPECT_EQ(balance(), 50);
    EXPECT_FALSE(loggedLines().join('\n').contains(password));
}

TEST_F(MoneySend, AGroupTransferPaysTheMemberPickedLast)
{
    const qint64 group = openGroup();
    const auto nameOf = [this](UserId user) { return server.accounts().at(user).nickName(); };
    // Known only to the service, so that the lookup goes there.
    server.accounts().at(peer).profile["beautifulMark"] = "888888";
    const QString session = "group_" + QString::number(group);
    open(session);
    open("/send_transfer", groupChat(group));
    ASSERT_TRUE(sees("选择群成员"));
    // The amount is empty as well, but the missing payee is told first.
    click("转账");
    ASSERT_TRUE(sees("请先选择收款群成员"));

    click("收款人");
    ASSERT_TRUE(sees("选择收款人"));
    ASSERT_TRUE(sees(nameOf(peer)) && sees(nameOf(chen)));
    EXPECT_FALSE(isShown(nameOf(me)));
    // The search also works with a member's id. It is cleared afterwards so that both members can
    // be picked again.
    fill("搜索群成员", QString::number(chen));
    ASSERT_TRUE(seesNo(nameOf(peer)));
    EXPECT_TRUE(isShown(nameOf(chen)));
    fill("搜索群成员", "");

    // The first pick's lookup answers only after the second pick.
    const QString peerLookup = "/user/beautiful/user/" + QString::number(peer);
    // Holds back the answer for the first pick. Waiting until the request is stalled makes sure
    // the second pick really comes while the first lookup is open.
    server.faults().stall(peerLookup, 1);
    click(nameOf(peer));
    WAIT_FOR(server.faults().stalledCount(peerLookup) == 1);
    click("收款人");
    click(nameOf(chen));
    ASSERT_TRUE(sees(nameOf(chen)));
    server.faults().release();
    // The resolver remembering the number proves that the late answer has arrived. Only then does
    // it mean something that the page does not show it and still names the second pick.
    WAIT_FOR(BeautifulMarkResolver::peek(QString::number(peer)) == "888888");
    settle();
    EXPECT_FALSE(isShown("ID: 888888"));
    EXPECT_TRUE(isShown(nameOf(chen)));

    fill("0.00", "12.5");
    fill("添加转账说明 (选填)", "奶茶");
    click("转账");
    ASSERT_TRUE(sees("¥12.50"));
    pay();
    ASSERT_TRUE(sees("转账成功"));
    const devserver::Request sent = server.lastRequest("/transfer/send");
    EXPECT_TRUE(sent.wasEnciphered);
    // The request has to name the member picked last, together with the group, and 12.5 is sent as
    // "12.50".
    EXPECT_EQ(std::tuple(sent.body["receiverId"].text(), sent.body["scene"].integer(), sent.body["groupId"].text(),
                         sent.body["amount"].text(), sent.body["remark"].text()),
              std::tuple(QString::number(chen), 2, QString::number(group), QString("12.50"), QString("奶茶")));
    const QString bubble = "向" + nameOf(chen) + "转账";
    WAIT_FOR(bubblesWith(bubble) == 1);
    waitUntilSynced();
    settle();
    // The server's copy must not add a second bubble or a second row beside the page's own.
    EXPECT_EQ(bubblesWith(bubble), 1);
    EXPECT_EQ(moneyMessages(session, 27).size(), 1);
}

TEST_F(MoneySend, ThePickerKeepsTheStoresOrderAndThePayeeTheNameAndPictureOfHisRow)
{
    launchSynced();
    // This group is only written to the local store, never created on the server, so the rows
    // below are all the page can go by.
    const QString group = "880", session = "group_880";
    const QString picture = devserver::publishPicture(server, "chen.png", [] { return devserver::paintQrCode("晨"); });
    // Each row belongs to the signed-in account through userId. The picture and the quit flag are
    // optional.
    const auto member = [&](const QString& id, const QString& name, bool quit = false, const QString& head = {}) {
        return GroupMemberEntity{.userId = QString::number(me),
                                 .groupId = group,
                                 .memberUserId = id,
                                 .showNickName = name,
                                 .headImage = head,
                                 .quit = quit,
                                 .version = 1};
    };
    // Held neither by id nor by name.
    await(db().write(store::saveGroupMembers,
                     QList<GroupMemberEntity>{member("30", "阿晨", false, picture), member("4", "小四"),
                                              member("5", "小五", true), member(QString::number(me), "我"),
                                              member("200", "小二百")}));
    // Memory knows him by his account's nickname, without a picture; the group knows him otherwise.
    people().learn({.userId = "30", .nickname = "陈晨"});
    // Nothing but the member's own row may name or picture him.
    for (const char* lookup : {"/user/find", "/friend/find", "/user/beautiful"})
        server.faults().stall(lookup);

    open("/send_transfer", QJsonObject{{"sessionId", session}, {"isGroup", true}, {"targetId", group}});
    click("收款人");
    // Reads the entries of the list itself instead of the painted text, so the order can be
    // compared exactly.
    const auto shownIds = [] {
        QStringList ids;
        for (const PayeeList* list : descendantsOf<PayeeList>(mainWindow()))
            for (const GroupMemberEntity& each : list->items())
                ids.append(each.memberUserId);
        return ids;
    };
    // Of the five stored rows, the member who quit and the user himself are left out. The order
    // 30, 4, 200 is neither that of numbers nor that of text, so a sorted list would be noticed.
    WAIT_FOR(shownIds().size() == 3);
    EXPECT_EQ(shownIds(), QStringList({"30", "4", "200"}));
    fill("搜索群成员", "小");
    WAIT_FOR(shownIds().size() == 2);
    EXPECT_EQ(shownIds(), QStringList({"4", "200"}));
    fill("搜索群成员", "");
    click("阿晨");
    // The page behind is checked only once the picker has closed, since the picker shows the same
    // name and picture.
    ASSERT_TRUE(seesNo("选择收款人"));

    // The avatar has to be visible and carry the address of the picture from the member's row.
    const auto showsPicture = [&] {
        return std::ranges::any_of(descendantsOf<AvatarWidget>(mainWindow()), [&](const AvatarWidget* avatar) {
            return avatar->isVisible() && avatar->spec().avatarUrl == picture;
        });
    };
    settle();
    EXPECT_TRUE(isShown("阿晨"));
    EXPECT_TRUE(showsPicture());
    // No request waits on these two paths, so the name and picture came from the row without
    // asking the service.
    EXPECT_EQ(server.faults().stalledCount("/user/find") + server.faults().stalledCount("/friend/find"), 0);
    // With the faults lifted, the lookup of the premium number goes through. Its answer may not
    // replace the name or the picture taken from the row.
    server.faults().clear();
    WAIT_FOR(server.requestCount("/user/beautiful/user/30") == 1);
    settle();
    EXPECT_TRUE(isShown("阿晨"));
    EXPECT_TRUE(showsPicture());

    // The service posts no copy of its own here, so the stored row is the page's.
    server.faults().answer("/transfer/send", QJsonObject{{"id", "tf880"},
                                                         {"senderId", QString::number(me)},
                                                         {"receiverId", "30"},
                                                         {"scene", 2},
                                                         {"groupId", group},
                                                         {"amount", "1.00"},
                                                         {"status", "PENDING"}});
    fill("0.00", "1");
    click("转账");
    pay();
    ASSERT_TRUE(sees("转账成功"));
    WAIT_FOR(moneyMessages(session, 27).size() == 1);
    // The stored message carries the name he has in the group, not the account nickname 陈晨 held in
    // memory.
    EXPECT_EQ(Json::parse(moneyMessages(session, 27)[0].content)["receiverName"].text(), "阿晨");
}

TEST_F(MoneySend, AOneToOnePayeeShowsThePremiumNumberThatOnlyTheServiceKnows)
{
    launchSynced();
    server.accounts().at(peer).profile["beautifulMark"] = "666666";
    // The friend is named by the remark the user gave him.
    await(db().write([id = QString::number(peer)](Db& db) {
        // The remark is written straight into the friends table, before the page is opened.
        db.run("UPDATE friends SET remark_nick_name = '老王' WHERE friend_id = ?", id);
    }));
    open("/send_transfer", privateChat());
    // The number was set on the server after the client had synced, so seeing it shows that the
    // page asked for it.
    ASSERT_TRUE(sees("ID: 666666"));
    EXPECT_TRUE(isShown("老王"));
    const devserver::Request asked = server.lastRequest("/user/beautiful/user/" + QString::number(peer));
    EXPECT_EQ(asked.query["beType"].text(), "0");

    fill("0.00", "5");
    click("转账");
    pay();
    ASSERT_TRUE(sees("转账成功"));
    EXPECT_FALSE(server.lastRequest("/transfer/send").body.contains("groupId"));
    WAIT_FOR(moneyMessages(chat, 27).size() == 1);
}

TEST_F(MoneySend, APaymentIsFinishedWhenItsPageHasClosedOrItsRowCannotBeStored)
{
    launchSynced();
    open("/send_red_packet", privateChat());
    fill("0.00", "8.8");
    // Holds the payment open so that the page can be closed in the middle of it.
    server.faults().stall("/redPacket/send", 1);
    click("发红包");
    pay();
    WAIT_FOR(server.faults().stalledCount("/redPacket/send") == 1);
    // Counted while the payment is still held, so a later rise can be put down to its completion.
    const int fetches = server.requestCount("/wallet/account");
    // The page goes away, yet the payment has to finish: the success is told, the row stored and
    // the wallet fetched again.
    routerProvider().pop();
    WAIT_FOR(location() != "/send_red_packet");
    server.faults().release();
    ASSERT_TRUE(sees("红包发送成功"));
    WAIT_FOR(moneyMessages(chat, 25).size() == 1);
    WAIT_FOR(server.requestCount("/wallet/account") > fetches);

    // The transfer is paid, so the page tells it and closes, and nothing invites a second payment.
    await(db().write([](Db& db) {
        // The trigger aborts inserts of transfer rows by their temporary id and leaves other
        // messages alone, so just the storing step after payment fails. Being temporary, it lasts
        // only as long as the database connection.
        db.run("CREATE TEMP TRIGGER refuse_transfers BEFORE INSERT ON messages WHEN NEW.message_id LIKE 'temp_tf_%' "
               "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    }));
    open("/send_transfer", privateChat());
    fill("0.00", "3");
    click("转账");
    pay();
    ASSERT_TRUE(sees("转账成功"));
    // Closing the page is the point: left open, it would look as if the transfer had failed. The
    // single request shows that the storing error caused no second send.
    WAIT_FOR(location() != "/send_transfer");
    EXPECT_EQ(server.requestCount("/transfer/send"), 1);
}

TEST_F(MoneySend, APaymentUnderWayEndsWithoutAWordWhenItsAccountLeaves)
{
    launchSynced();
    const qint64 before = balance();
    open("/send_red_packet", privateChat());
    fill("0.00", "2");
    // The logout below has to fall between the request and its answer, so the answer is held until
    // then.
    server.faults().stall("/redPacket/send", 1);
    click("发红包");
    pay();
    WAIT_FOR(server.faults().stalledCount("/redPacket/send") == 1);
    await(CurrentUserNotifier::instance().logout());
    server.faults().release();
    // The service took it; what the client made of its answer would be the next account's.
    WAIT_FOR(balance() == before - 200);
    ASSERT_TRUE(sees("使用账号登录"));
    // Gives a late message time to appear before its absence is checked.
    settle();
    EXPECT_FALSE(isShown("红包发送成功"));
    const auto& packets = server.state<devserver::MoneyBook>().packets();
    ASSERT_EQ(packets.size(), 1u);
    // The packet is in the server's book, but no row for it may exist under the account that left.
    EXPECT_FALSE(
        await(db().read(store::findMessageByFundBizId, QString::number(me), QString::number(packets.begin()->first))));
}

} // namespace
} // namespace ondrel::test
