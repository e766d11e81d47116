/*
 * Runs the app against a development server and follows a red packet or transfer from its chat
 * bubble, through the opening card, to its detail page. Most tests put a packet into the server's
 * books or script its answers, tap the bubble, and compare three records: what the window shows,
 * what the books hold and what FundStatusManager remembers. Faults are set between opening the
 * card and clicking 開, because the card itself needs a readable packet first. The last two tests
 * need no chat: they check the refusal wording and the painted texts directly.
 */
#include "chat/chat_test.h"
#include "devserver/money_book.h"
#include "devserver/wallets.h"
#include "features/message/bubbles/message_bubble.h"
#include "features/message/money/red_packet_open_dialog.h"
#include "services/money/fund_status_manager.h"
#include "services/money/red_packet_claimer.h"
#include "services/money/wallet_notifier.h"
#include "services/people/people_directory.h"
#include "shared/kit/text.h"

#include <QUuid>

namespace ondrel::test {

namespace {

constexpr devserver::UserId sender = devserver::demo::me + 1;

// Describes an untouched packet of three shares. Each entry of `changes` replaces a whole
// top-level value, so it can alter or add a key but not take one away.
QJsonObject packetJson(const QString& id, const QJsonObject& changes = {})
{
    QJsonObject packet{{"id", id},
                       {"senderId", QString::number(sender)},
                       {"scene", 2},
                       {"kind", 2},
                       {"totalAmount", "6.00"},
                       {"totalCount", 3},
                       {"remainingAmount", "6.00"},
                       {"remainingCount", 3},
                       {"remark", "新年快乐"},
                       {"status", "AVAILABLE"},
                       {"canClaim", true}};
    // The other values stay as they are: {"remainingCount", 0} still leaves status AVAILABLE and
    // 6.00 remaining, so a case tests one cause at a time.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        packet[it.key()] = *it;
    return packet;
}

// The content of a packet's chat message, as opposed to the packet the service describes. It
// carries no status, so a bubble drawn from it starts as unclaimed.
QString packetMessage(const QString& id, const QJsonObject& changes = {})
{
    QJsonObject content{{"packetId", id}, {"kind", 2}, {"remark", "新年快乐"}, {"expiresAt", ""}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        content[it.key()] = *it;
    return Json(content).encode();
}

class MoneyBubbles : public ChatTest {
protected:
    void SetUp() override
    {
        launchSynced();
        routerProvider().openModule("red_packet");
        routerProvider().openModule("transfer");
        // Both detail routes lead to a plain text page that keeps the record it was given. A test
        // can thus tell that the page was reached and which data travelled with it.
        routerProvider().addRoutes({{"/red_packet_detail",
                                     [this](const RouteRequest& request) -> QWidget* {
                                         openedPacket = request.extra.as<RedPacketDetail>();
                                         return new Text("红包详情页");
                                     }},
                                    {"/transfer_detail", [this](const RouteRequest& request) -> QWidget* {
                                         openedTransfer = request.extra.as<TransferDetail>();
                                         return new Text("转账详情页");
                                     }}});
    }

    /// A packet that the service describes so, whatever the books say.
    void describe(const QString& id, const QJsonObject& changes)
    {
        // Only the read of this path is scripted, so the id need not be a number or exist in the
        // books.
        server.faults().answer("/redPacket/" + id, packetJson(id, changes));
    }

    /// A lucky packet of `peer` in the group, through the books; gives its id.
    QString sendPacket(const QString& greeting, const QString& amount, int count)
    {
        // A fresh request id for each call keeps two packets with equal values apart as separate
        // requests.
        const QJsonObject param{{"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                {"scene", 2},
                                {"targetId", QString::number(group.id)},
                                {"kind", 2},
                                {"amount", amount},
                                {"count", count},
                                {"remark", greeting}};
        // Bubbles, paths and FundStatusManager use the id as text; lookups in the books turn it
        // back with toLongLong().
        return QString::number(book().sendRedPacket(peer, Json(param)).id);
    }

    /// Taps the bubble with this greeting, which opens the card.
    void openCard(const QString& greeting)
    {
        open(groupChat);
        WAIT_FOR(!inChat(greeting).isNull());
        // The position is read only after the list has come to rest, otherwise the click could
        // land where the bubble no longer is.
        settle();
        clickAt(inChat(greeting).center());
        // A failed assertion here leaves only this helper; the calling test goes on to its next
        // line.
        ASSERT_TRUE(sees("開"));
        settle();
    }

    /// The packet can no longer be read once a claim of it has been asked for.
    void failDetailAfterAClaim(const QString& id)
    {
        // The id is captured by value because the handler runs long after this call has returned.
        server.faults().alter("/redPacket/" + id,
                              [this, id](const devserver::Request& request, devserver::Response answer) {
                                  // The count is taken for each answer. While the card opens it is
                                  // 0 and the real packet goes out; after 開 it is at least 1 and
                                  // the read is refused with 500.
                                  return request.method == "GET" && claimRequests(id) > 0
                                             ? devserver::Response::refusal(500, "服务器开小差了")
                                             : answer;
                              });
    }

    /// The state line of the bubble with this greeting.
    static QString stateOf(const QString& greeting)
    {
        // Relies on the paint order, in which a bubble's state comes right after its greeting. The
        // result is empty if the greeting is not painted or is the last part, so greetings must
        // differ within a chat.
        const QList<PaintedPart> parts = list().paintedParts();
        for (qsizetype n = 0; n + 1 < parts.size(); ++n)
            if (parts[n].text == greeting)
                return parts[n + 1].text;
        return {};
    }

    devserver::MoneyBook& book() { return server.state<devserver::MoneyBook>(); }

    // Counts refused attempts too, which is how a test sees that a claim was tried again.
    int claimRequests(const QString& id) const { return server.requestCount("/redPacket/" + id + "/claim"); }

    static constexpr devserver::UserId rival = devserver::demo::xia;
    // Member initialisers run before SetUp(), so the group exists when the app first syncs.
    // `groupChat` is derived from it and has to stay below it.
    devserver::Group& group = world.createGroup("发红包群", peer, {me, rival});
    const QString groupChat = devserver::World::chatOf(group);
    // Empty until the matching route is first opened, and then holds the latest record. It is not
    // cleared between the cases of one test.
    std::optional<RedPacketDetail> openedPacket;
    std::optional<TransferDetail> openedTransfer;
};

} // namespace

TEST_F(MoneyBubbles, OpeningAPacketClaimsAShareThatStaysClaimed)
{
    const QString id = sendPacket("开门红", "6.00", 3);
    openCard("开门红");
    EXPECT_TRUE(isShown("发出的拼手气红包"));
    click("開");
    ASSERT_TRUE(sees("红包详情页"));
    const devserver::MoneyBook::Packet& packet = book().packets().at(id.toLongLong());
    ASSERT_EQ(packet.claims.size(), 1);
    ASSERT_TRUE(openedPacket && openedPacket->myClaim);
    // The size of a lucky share is not set by the test, so the expected amount comes from the
    // books, in cents: 215 there must read "2.15" in the app.
    const qint64 share = packet.claims.first().cents;
    EXPECT_EQ(openedPacket->myClaim->amount, QString::asprintf("%.2f", double(share) / 100));
    EXPECT_EQ(claimRequests(id), 1);
    // The balance is a floating-point amount, and its product with 100 can fall just beside a
    // whole number, so it is rounded before it is compared with cents. It is waited for, as it may
    // change after the page has opened.
    WAIT_FOR(qRound(walletProvider()->balance * 100) == devserver::Wallets::startingCents + share);
    EXPECT_TRUE(FundStatusManager::instance().isRedPacketClaimed(id));
    // The message's content must carry the claim before the app quits, since the second launch is
    // expected to show it.
    WAIT_FOR(contents(groupChat).join(' ').contains("CLAIMED"));

    quit();
    launchSynced();
    open(groupChat);
    ASSERT_TRUE(sees("已领取"));
    EXPECT_FALSE(isShown("查看红包"));
}

TEST_F(MoneyBubbles, ContentionIsWaitedOutWithoutAToast)
{
    const QString id = sendPacket("抢红包", "3.00", 3);
    // The refusal is given twice and then lifted, so the third request reaches the books: three
    // requests, yet one claim.
    server.faults().fail("/redPacket/" + id + "/claim", "红包处理中", 4606, 2);
    openCard("抢红包");
    click("開");
    ASSERT_TRUE(sees("红包详情页"));
    EXPECT_EQ(claimRequests(id), 3);
    EXPECT_EQ(book().packets().at(id.toLongLong()).claims.size(), 1);
    EXPECT_FALSE(isShown("红包处理中"));
}

TEST_F(MoneyBubbles, RefusalsAreToldAndAGonePacketTurnsSpent)
{
    const struct {
        /// A refusal that the service is made to give; none lets another member take the last share first.
        const char* refusal;
        // When set, the packet cannot be read after the refusal, so the spent state has to follow
        // from the refusal's words alone.
        bool refreshFails;
        const char* told;
        const char* card;
        // One expectation for three places: the link on the card, the mark in FundStatusManager
        // and the state line of the bubble. A network failure says nothing about the packet, so it
        // must leave all three alone and 開 in place.
        bool recorded;
    } cases[] = {
        {"红包已领完", true, "红包已领完", "手慢了，红包派完了", true},
        {"网络请求失败", false, "网络请求失败", "開", false},
        {nullptr, false, "手慢了，红包派完了", "手慢了，红包派完了", true},
    };
    int number = 0;
    for (const auto& each : cases) {
        const QString greeting = QString("第%1个").arg(++number);
        SCOPED_TRACE(greeting.toStdString());
        // With a single share, one claim by the rival is enough to empty the packet.
        const QString id = sendPacket(greeting, "1.00", 1);
        openCard(greeting);
        if (each.refreshFails)
            failDetailAfterAClaim(id);
        // Without a scripted refusal the rival claims straight through the books. The card is
        // already open by then, so it still offers a share that is gone.
        if (each.refusal)
            server.faults().fail("/redPacket/" + id + "/claim", each.refusal);
        else
            book().claimRedPacket(rival, id.toLongLong());
        click("開");
        ASSERT_TRUE(sees(each.told));
        // Where nothing is to be recorded this holds from the start and waits for nothing; the
        // toast awaited before it is what shows that the refusal has arrived.
        WAIT_FOR(isShown("查看领取详情 >") == each.recorded &&
                 FundStatusManager::instance().isRedPacketClaimed(id) == each.recorded);
        ASSERT_TRUE(sees(each.card));
        // The card has to be gone before the next round, whose openCard() takes a visible 開 as the
        // sign that its own card has opened.
        press(Qt::Key_Escape);
        ASSERT_TRUE(seesNo("发出的拼手气红包"));
        EXPECT_EQ(each.recorded, stateOf(greeting) == "已领取");
    }
}

TEST_F(MoneyBubbles, ARefusalIsToldBeforeThePacketIsReadAgain)
{
    const QString id = sendPacket("慢一点", "1.00", 1);
    openCard("慢一点");
    // Stalled only after the card is open, as the opening reads the same path. From here on the
    // refresh after the refusal hangs until release().
    server.faults().stall("/redPacket/" + id);
    server.faults().fail("/redPacket/" + id + "/claim", "红包已领完");
    click("開");
    // One stalled request proves that the refresh is under way and unanswered, so whatever is
    // shown now cannot depend on its result.
    WAIT_FOR(server.faults().stalledCount() == 1);
    // Told before the refresh was asked for, so already now.
    EXPECT_TRUE(isShown("红包已领完"));
    server.faults().release();
    WAIT_FOR(FundStatusManager::instance().isRedPacketClaimed(id));
}

TEST_F(MoneyBubbles, APacketWithoutAnIdIsRefusedOnceItsDiscHasHandledTheClick)
{
    QJsonObject detail = packetJson("x");
    // Removed by hand because packetJson() can only set keys.
    detail.remove("id");
    // The card is shown directly, without a bubble, because a packet without an id could not be
    // fetched from the service.
    RedPacketOpenDialog::show(mainWindow(), RedPacketDetail::fromJson(Json(detail)));
    ASSERT_TRUE(sees("開"));
    settle();
    QAbstractButton* disc = nullptr;
    for (QAbstractButton* button : descendantsOf<QAbstractButton>(mainWindow()))
        if (button->accessibleName() == u"開")
            disc = button;
    ASSERT_TRUE(disc);
    // A slot after the disc's own runs only while the disc lives.
    bool outlivedItsClick = false;
    // Qt calls slots in the order they were connected and drops them when their object is
    // destroyed. Had the disc been deleted during its own handler, this slot would not run and the
    // flag would stay false.
    QObject::connect(disc, &QAbstractButton::clicked, disc, [&] { outlivedItsClick = true; });
    click("開");
    ASSERT_TRUE(sees("请求参数无效"));
    EXPECT_TRUE(outlivedItsClick);
    // The disc is offered again after the refusal, and the count below shows that the click sent
    // no request to that path.
    ASSERT_TRUE(sees("開"));
    EXPECT_EQ(server.requestCount("/redPacket"), 0);
}

TEST_F(MoneyBubbles, AClaimWhoseRefreshFailsStillOpensTheDetail)
{
    const QString id = sendPacket("最后一个", "1.00", 1);
    openCard("最后一个");
    // The claim itself succeeds and only the read after it fails, so the page must open with a
    // packet the app already has. Just its id and the claimed mark are checked.
    failDetailAfterAClaim(id);
    click("開");
    ASSERT_TRUE(sees("红包详情页"));
    ASSERT_TRUE(openedPacket);
    EXPECT_EQ(openedPacket->id, id);
    EXPECT_TRUE(FundStatusManager::instance().isRedPacketClaimed(id));
}

TEST_F(MoneyBubbles, AClaimGoesOnWhenItsCardHasClosed)
{
    const QString id = sendPacket("别走", "2.00", 2);
    openCard("别走");
    server.faults().stall("/redPacket/" + id + "/claim");
    click("開");
    WAIT_FOR(server.faults().stalledCount() == 1);
    // The card closes while the claim is held at the server, so everything checked after release()
    // has to happen without it.
    press(Qt::Key_Escape);
    ASSERT_TRUE(seesNo("发出的拼手气红包") && seesNo("開"));
    server.faults().release();
    ASSERT_TRUE(sees("已领取"));
    // value(0) gives a default claim when the list is empty, so a claim that did not reach the
    // books fails the comparison instead of reading past the end.
    const qint64 share = book().packets().at(id.toLongLong()).claims.value(0).cents;
    WAIT_FOR(qRound(walletProvider()->balance * 100) == devserver::Wallets::startingCents + share);
    // The user has left the card, so the late success updates the bubble and the balance but must
    // not open a page.
    EXPECT_FALSE(isShown("红包详情页"));
}

TEST_F(MoneyBubbles, ATapLeadsWhereThePacketStands)
{
    const struct {
        QJsonObject detail;
        bool isOwn;
        /// "開", a state line of the card, or the detail page.
        const char* leadsTo;
        // Marked only when no share is left for the user: none remaining, one already taken, or
        // exhausted, in either letter case. An expired packet also leads to the detail page but is
        // not marked, and neither is the user's own packet of scene 1.
        bool recorded;
    } cases[] = {
        {{}, false, "開", false},
        {{{"remainingCount", 0}}, false, "红包详情页", true},
        {{{"myClaim", QJsonObject{{"amount", "1.00"}}}}, false, "红包详情页", true},
        {{{"status", "exhausted"}}, false, "红包详情页", true},
        {{{"status", "EXPIRED"}}, false, "红包详情页", false},
        {{{"scene", 1}}, true, "红包详情页", false},
        {{}, true, "開", false},
    };
    open(groupChat);
    int number = 0;
    for (const auto& each : cases) {
        // The id doubles as the greeting, so each round finds its own bubble among those of
        // earlier rounds.
        const QString id = QString("t%1").arg(++number);
        SCOPED_TRACE(id.toStdString());
        describe(id, each.detail);
        // `isOwn` changes only who sends the message; the senderId in the described packet is the
        // same in every case.
        world.send(each.isOwn ? me : peer, groupChat, {packetMessage(id, {{"remark", id}}), 25});
        WAIT_FOR(!inChat(id).isNull());
        settle();
        clickAt(inChat(id).center());
        ASSERT_TRUE(sees(each.leadsTo));
        EXPECT_EQ(FundStatusManager::instance().isRedPacketClaimed(id), each.recorded);
        press(Qt::Key_Escape);
        // Card and page both close on Escape. The text has to vanish first, or the next case with
        // the same target would pass on the old one.
        ASSERT_TRUE(seesNo(each.leadsTo));
        settle();
    }

    // A detail that cannot be had is told.
    server.faults().fail("/redPacket/t9", "红包不存在");
    world.send(peer, groupChat, {packetMessage("t9", {{"remark", "t9"}}), 25});
    WAIT_FOR(!inChat("t9").isNull());
    settle();
    clickAt(inChat("t9").center());
    ASSERT_TRUE(sees("获取红包详情失败: 红包不存在"));
}

TEST_F(MoneyBubbles, APacketFoundSpentIsRecordedThoughTheChatWasLeft)
{
    describe("gone", {{"remainingCount", 0}});
    server.faults().stall("/redPacket/gone");
    world.send(peer, groupChat, {packetMessage("gone", {{"remark", "走了"}}), 25});
    open(groupChat);
    WAIT_FOR(!inChat("走了").isNull());
    settle();
    // Becomes null when the list is destroyed. Waiting for that before release() makes sure that
    // the answer finds the tapped chat gone, not merely hidden.
    const QPointer<ChatMessageList> left = &list();
    clickAt(inChat("走了").center());
    WAIT_FOR(server.faults().stalledCount() == 1);
    open(chat);
    WAIT_FOR(!left);
    server.faults().release();
    WAIT_FOR(FundStatusManager::instance().isRedPacketClaimed("gone"));
    // The mark is kept for later, but no page may open over the chat the user has moved to.
    EXPECT_FALSE(isShown("红包详情页"));
}

TEST_F(MoneyBubbles, TheCardShowsWhyAPacketCannotBeOpened)
{
    // The card gets each packet directly, so it also meets states that a tap on a bubble sends to
    // the detail page. No shares left under status AVAILABLE reads 红包已失效; only the status
    // EXHAUSTED brings 手慢了，红包派完了.
    const struct {
        QJsonObject changes;
        const char* shows;
    } cases[] = {
        {{}, "開"},
        {{{"remainingCount", 0}}, "红包已失效"},
        {{{"myClaim", QJsonObject{{"amount", "1.00"}}}}, "红包已失效"},
        {{{"status", "EXPIRED"}}, "该红包已过期"},
        {{{"status", "REFUNDED"}}, "红包已失效"},
        {{{"status", "EXHAUSTED"}}, "手慢了，红包派完了"},
    };
    for (const auto& each : cases) {
        RedPacketOpenDialog::show(mainWindow(), RedPacketDetail::fromJson(Json(packetJson("c", each.changes))));
        ASSERT_TRUE(sees(each.shows));
        // The link to the claims stands on exactly those cards that offer no disc.
        EXPECT_EQ(isShown("查看领取详情 >"), QString(each.shows) != "開");
        click("关闭");
        ASSERT_TRUE(seesNo(each.shows));
    }
    RedPacketOpenDialog::show(mainWindow(), RedPacketDetail::fromJson(Json(packetJson("c", {{"status", "EXPIRED"}}))));
    click("查看领取详情 >");
    ASSERT_TRUE(sees("红包详情页"));
    // value_or() turns a page that got no packet into a failed comparison rather than a read of an
    // empty optional.
    EXPECT_EQ(openedPacket.value_or(RedPacketDetail()).status, RedPacketStatus::expired);
}

TEST_F(MoneyBubbles, ARegistryChangeRedrawsOnlyTheBubblesOfThatMoney)
{
    world.send(peer, groupChat, {packetMessage("a", {{"remark", "甲"}}), 25});
    world.send(peer, groupChat, {packetMessage("b", {{"remark", "乙"}}), 25});
    // Sent by the user, so its claimed state is worded 已被领取, taken by someone else, where a
    // received packet says 已领取.
    world.send(me, groupChat, {packetMessage("c", {{"remark", "丙"}}), 25});
    open(groupChat);
    WAIT_FOR(!inChat("丙").isNull());
    settle();
    EXPECT_EQ(stateOf("甲"), "查看红包");
    // This bubble lies between the two that change, so an unchanged rectangle at the end shows
    // that neither redraw moved it.
    const QRect before = inChat("乙");
    FundStatusManager::instance().markRedPacketClaimed("a");
    WAIT_FOR(stateOf("甲") == "已领取");
    EXPECT_EQ(stateOf("乙"), "查看红包");
    EXPECT_EQ(stateOf("丙"), "查看红包");
    FundStatusManager::instance().markRedPacketClaimed("c");
    WAIT_FOR(stateOf("丙") == "已被领取");
    EXPECT_EQ(inChat("乙"), before);
}

TEST_F(MoneyBubbles, TransfersShowTheirPayeeAndOpenTheirDetail)
{
    const QString payee = QString::number(peer);
    const auto transfer = [&](const QJsonObject& changes) {
        QJsonObject content{{"transferId", "tf1"},
                            {"senderId", QString::number(me)},
                            {"receiverId", payee},
                            {"amount", "12.50"},
                            {"remark", ""}};
        for (auto it = changes.begin(); it != changes.end(); ++it)
            content[it.key()] = *it;
        return Json(content).encode();
    };
    // The message carries no status while the service calls the transfer claimed. The bubble can
    // therefore turn to 对方已收款 only after the tap has read the detail.
    server.faults().answer("/transfer/tf1", QJsonObject{{"id", "tf1"}, {"status", "CLAIMED"}, {"amount", "12.50"}});
    world.send(me, chat, {transfer({{"receiverName", "小王"}}), 27});
    open(chat);
    ASSERT_TRUE(sees("向小王转账"));
    EXPECT_TRUE(isShown("¥12.50") && isShown("转账给 小王") && isShown("Ondrel转账"));
    clickAt(inChat("¥12.50").center());
    ASSERT_TRUE(sees("转账详情页"));
    EXPECT_EQ(openedTransfer.value_or(TransferDetail()).status, TransferStatus::claimed);
    press(Qt::Key_Escape);
    ASSERT_TRUE(sees("对方已收款"));
    EXPECT_TRUE(isShown("Ondrel转账 - 已收款"));
}

TEST_F(MoneyBubbles, APayeeNameThatCameLaterMakesRoomWhenTheTransferTurnsClaimed)
{
    // Neither the directory nor the message gives this id a name, so the card starts with the
    // general wording 转账给对方.
    const QString stranger = "424242";
    const QJsonObject content{{"transferId", "tf2"},
                              {"senderId", QString::number(me)},
                              {"receiverId", stranger},
                              {"amount", "8.00"},
                              {"remark", ""}};
    world.send(me, chat, {Json(content).encode(), 27});
    world.send(peer, chat, {"下一条"});
    open(chat);
    WAIT_FOR(!inChat("下一条").isNull());
    settle();
    ASSERT_TRUE(isShown("转账给对方"));
    // The next row keeps its distance from the card's foot, which moves down by the new line.
    const int gap = inChat("下一条").top() - inChat("Ondrel转账").top();
    // The name is learnt before the mark is set, so the redraw that the mark causes has to take in
    // both the new line and the new state.
    people().learn({.userId = stranger, .nickname = "老赵"});
    FundStatusManager::instance().markTransferClaimed("tf2");
    // At once: the stored message that comes back later must not be what makes the room.
    EXPECT_TRUE(isShown("向老赵转账"));
    EXPECT_EQ(inChat("下一条").top() - inChat("Ondrel转账 - 已收款").top(), gap);
}

TEST(RedPacketClaimer, ARefusalIsToldInTheServicesWordsAndMayMeanThePacketIsGone)
{
    // An empty or blank message gets the wording for an emptied packet. A packet already claimed
    // or expired counts as gone as well, while a network failure or a low balance leaves it open
    // to another try.
    const struct {
        QString message;
        QString told;
        bool gone;
    } cases[] = {
        {"红包已领完", "红包已领完", true},
        {"", "手慢了，红包派完了", true},
        {"  ", "手慢了，红包派完了", true},
        {"网络请求失败", "网络请求失败", false},
        {"你已领取过该红包", "你已领取过该红包", true},
        {"红包已过期", "红包已过期", true},
        {"余额不足", "余额不足", false},
    };
    for (const auto& each : cases) {
        const QString told = refusalOf(Error(each.message));
        EXPECT_EQ(told, each.told);
        // The check takes the wording that is told, not the raw message: "" counts as gone only
        // through the text put in its place.
        EXPECT_EQ(meansGone(told), each.gone) << each.message.toStdString();
    }
}

TEST(MoneyBubbleLooks, ContentAndOwnershipDecideTheTexts)
{
    // Declared before the bubbles, so it outlives them. The other way round, the parent would
    // delete children that live on the stack.
    QWidget host;
    // Types come as a number or a name with the same looks. Content that is no JSON, or JSON that
    // is no object, such as [1], falls back to default texts and ¥0.00. A received packet with
    // status "claimed" still reads 查看红包, since somebody's claim need not be the viewer's;
    // isClaimed is what turns it to 已领取.
    const struct {
        const char* type;
        const char* content;
        bool isOwn;
        QStringList shows;
    } cases[] = {
        {"25", "abc", false, {"恭喜发财，大吉大利", "查看红包", "Ondrel红包"}},
        {"red_packet", R"({"packetId":"x1","kind":2,"status":"EXHAUSTED"})", true, {"已被领取", "Ondrel拼手气红包"}},
        {"red_packet", R"({"packetId":"x1","status":"claimed"})", false, {"查看红包"}},
        {"25", R"({"packetId":"x1","isClaimed":true})", false, {"已领取"}},
        {"27",
         R"({"transferId":"y1","isReceipt":true,"receiverName":"小王","amount":"3.00"})",
         false,
         {"¥3.00", "已收款", "Ondrel转账 - 已收款"}},
        {"transfer", R"({"transferId":"y1","receiverId":"424242"})", true, {"¥0.00", "转账给对方"}},
        {"transfer", R"({"transferId":"y1","remark":"房租"})", false, {"¥0.00", "房租"}},
        {"27", "[1]", false, {"¥0.00", "转账给你", "Ondrel转账"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content);
        MessageBubble bubble(&host, {.message = {.content = each.content, .isSelf = each.isOwn, .type = each.type}},
                             {});
        bubble.heightFor(600);
        QStringList shown;
        for (const PaintedPart& part : bubble.paintedParts())
            shown.append(part.text);
        // Only presence is tested, so a bubble may paint further texts without failing its case.
        for (const QString& text : each.shows)
            EXPECT_TRUE(shown.contains(text)) << shown.join(" | ").toStdString();
    }
    // No one-line receipt names its payee.
    MessageBubble receipt(
        &host, {.message = {.content = R"({"transferId":"y1","isReceipt":true,"receiverName":"小王"})", .type = "27"}},
        {});
    receipt.heightFor(600);
    for (const PaintedPart& part : receipt.paintedParts())
        EXPECT_NE(part.text, "向小王转账");
}

} // namespace ondrel::test
