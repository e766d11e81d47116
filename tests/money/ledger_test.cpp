/*
 * Exercises the development server's red packet, transfer and wallet endpoints over HTTP and
 * compares the answers with the server's own state. Most requests go through call(), which acts as
 * an account and blocks for the envelope, while the concurrency test uses start() directly to keep
 * many requests in flight. Amounts travel as decimal text and are compared as whole cents. The
 * rule behind much of it is that balances plus the cents held in the book keep the same sum,
 * whatever is sent or claimed.
 */
#include "core/network/body_cipher.h"
#include "core/network/endpoint_rules.h"
#include "devserver/money_book.h"
#include "devserver/pictures.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "devserver/world/world.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ondrel::test {
namespace {

using devserver::MoneyBook;
using devserver::UserId;
using devserver::demo::me;
using devserver::demo::su;

constexpr UserId payer = me, friendOfPayer = su;
constexpr char payPassword[] = "246810";

/// The books straight through the endpoints, each device of an account on connections of its own.
class Ledger : public testing::Test {
protected:
    explicit Ledger(Seed seed = Seed::Accounts) : server(startDevserver(seed))
    {
        // The loop relies on the demo ids from me to shen being consecutive. Without a pay
        // password a send is refused before any money moves, so the accounts get one up front.
        for (UserId user = me; user <= devserver::demo::shen; ++user)
            server.state<devserver::Security>().setPayPassword(user, payPassword);
    }

    // The manager owns the replies it hands out, so a Device has to outlive them. Holding it by
    // pointer lets a Device move, as when a vector of them grows, while the QObject stays where it
    // is.
    struct Device {
        std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
        QByteArray token;
    };

    // Issues tokens straight from the account store, with no login request. Calling it twice for
    // one user gives two devices of that account.
    Device device(UserId user) { return {.token = server.accounts().issueTokens(user).accessToken.toUtf8()}; }

    // Sends without waiting and returns a reply that belongs to the device's network manager. The
    // caller waits for it to finish before reading it.
    QNetworkReply* start(Device& device, const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        QNetworkRequest request(QUrl(server.apiUrl() + path));
        request.setRawHeader("accesstoken", device.token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // The rules shared with the client decide by path whether the body is sealed with the
        // server's key or goes as plain JSON.
        const Json sent = EndpointRules::isEnciphered(path)
                              ? Json(BodyCipher::seal(Json(body), devserver::Server::bodyKey()))
                              : Json(body);
        // An empty object is sent as no bytes at all, not as "{}", which is what GET requests and
        // claims rely on.
        return device.network->sendCustomRequest(request, method, body.isEmpty() ? QByteArray() : sent.toUtf8());
    }

    /// The envelope; `done` waits until every reply has come.
    static Json envelopeOf(QNetworkReply* reply) { return Json::parse(reply->readAll()); }
    static bool done(const QList<QNetworkReply*>& replies)
    {
        return std::ranges::all_of(replies, &QNetworkReply::isFinished);
    }

    // Uses a fresh device for each request and parses the envelope before returning, because the
    // reply dies with the local device. A timeout records a failure but does not end the test.
    Json call(UserId user, const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        Device caller = device(user);
        QNetworkReply* reply = start(caller, method, path, body);
        EXPECT_TRUE(eventually([&] { return reply->isFinished(); })) << path.toStdString();
        return envelopeOf(reply);
    }

    // Scene 1 targets an account and scene 2 a group. The amount depends on the kind: with kind 1
    // it is the price of each share, so "10.00" for 3 costs 30.00, while with kind 2 it is the
    // total to be split, so "0.35" for 35 costs 0.35.
    static QJsonObject packetParam(const QString& requestId, int scene, qint64 target, int kind, const QString& amount,
                                   int count, const QString& password = payPassword)
    {
        return {{"requestId", requestId},
                {"scene", scene},
                {"targetId", QString::number(target)},
                {"kind", kind},
                {"amount", amount},
                {"count", count},
                {"payPassword", password},
                {"remark", "恭喜发财"}};
    }

    // A group of zero means a direct transfer: scene 1 and no groupId key. Any other value
    // switches to scene 2 and adds the key, with the receiver still named.
    static QJsonObject transferParam(const QString& requestId, UserId receiver, const QString& amount, qint64 group = 0)
    {
        QJsonObject param{
            {"requestId", requestId}, {"scene", group ? 2 : 1},     {"receiverId", QString::number(receiver)},
            {"amount", amount},       {"payPassword", payPassword}, {"remark", "饭钱"}};
        if (group)
            param["groupId"] = QString::number(group);
        return param;
    }

    /// Every claim of a packet, through its pages.
    QList<Json> allClaims(UserId viewer, const QString& packetId)
    {
        QList<Json> claims;
        QString cursor;
        // The first request carries no cursor, each page then names the next, and "0" ends the
        // walk. The bound of 100 pages keeps a cursor that never reaches "0" from looping forever.
        for (int page = 0; page < 100 && cursor != u"0"; ++page) {
            const Json data =
                call(viewer, "GET",
                     "/redPacket/" + packetId + "/claims" + (cursor.isEmpty() ? "" : "?cursor=" + cursor))["data"];
            claims += data["records"].items();
            cursor = data["nextCursor"].text();
        }
        return claims;
    }

    qint64 balance(UserId user) { return server.state<devserver::Wallets>().balanceOf(user); }

    // Sending moves cents from a balance into heldCents and claiming moves them on to the claimer,
    // so this sum stays level. It only does so if the list names every account that pays or
    // receives between two readings.
    qint64 moneyOf(const QList<UserId>& users)
    {
        qint64 sum = book().heldCents();
        for (const UserId user : users)
            sum += balance(user);
        return sum;
    }

    MoneyBook& book() { return server.state<MoneyBook>(); }

    // Declared before world and wallets, whose initialisers read it: members are built in the
    // order of declaration.
    devserver::Server& server;
    devserver::World& world = server.state<devserver::World>();
    devserver::Wallets& wallets = server.state<devserver::Wallets>();
};

TEST_F(Ledger, HoldsUnderManyConnectionsAndARestart)
{
    // Names the file that the state is kept in, so that the books can be compared again after the
    // restart at the end.
    server.keepIn(homeDir() + "/devserver.json");
    QList<UserId> crowd;
    for (int index = 0; index < 45; ++index)
        crowd.append(
            server.accounts().add({.password = "x", .profile = {{"nickName", QString("路人%1").arg(index)}}}).id);
    // The crowd never gets a pay password: its accounts only claim, and claiming asks for none.
    const qint64 group = world.createGroup("抢红包", me, crowd).id;
    const UserId payee = crowd.first();
    server.state<devserver::Security>().setPayPassword(me, payPassword);
    wallets.change(server, me, 100'000);
    const QList<UserId> everyone = crowd + QList{me};
    // Taken after the credit, which itself creates money, and before the first send.
    const qint64 before = moneyOf(everyone);

    const Json sent = call(me, "POST", "/redPacket/send", packetParam("lucky-1", 2, group, 2, "10.00", 35));
    const QString packetId = sent["data"]["id"].text();
    ASSERT_FALSE(packetId.isEmpty()) << sent.encode().toStdString();
    const QString transferId =
        call(me, "POST", "/transfer/send", transferParam("pay-1", payee, "66.60", group))["data"]["id"].text();
    ASSERT_FALSE(transferId.isEmpty());

    // Each claimer on two devices at once, the payee on two more, and a send repeated with its request id.
    std::vector<Device> devices;
    QList<QNetworkReply*> claims, confirms, repeats;
    for (const UserId user : crowd)
        for (int twice = 0; twice < 2; ++twice)
            claims.append(start(devices.emplace_back(device(user)), "POST", "/redPacket/" + packetId + "/claim"));
    // The payee is also in the crowd, so its two confirmations compete with its own packet claims
    // for the same balance.
    for (int twice = 0; twice < 2; ++twice) {
        confirms.append(start(devices.emplace_back(device(payee)), "POST", "/transfer/" + transferId + "/claim"));
        // Both sends carry the request id "normal-1", so together they may create just one packet,
        // of 3 shares at 1.00.
        repeats.append(start(devices.emplace_back(device(me)), "POST", "/redPacket/send",
                             packetParam("normal-1", 2, group, 1, "1.00", 3)));
    }
    WAIT_FOR(done(claims) && done(confirms) && done(repeats));

    QStringList refusals;
    int shares = 0;
    // Reading drains a reply, so each one is turned into an envelope exactly once.
    for (QNetworkReply* reply : claims) {
        const Json answer = envelopeOf(reply);
        if (answer["code"].integer() == 200)
            ++shares;
        else
            refusals.append(answer["message"].text());
    }
    // 45 accounts on two devices make 90 claims for 35 shares, which leaves 55 refusals. How these
    // divide between "all gone" and "already claimed" depends on timing, so only their sum is
    // checked.
    EXPECT_EQ(shares, 35);
    EXPECT_EQ(refusals.count("手慢了，红包派完了") + refusals.count("你已领取过该红包"), 55)
        << refusals.join(' ').toStdString();
    // Two confirmations of one transfer race, and exactly one may succeed, or the payee would be
    // paid twice.
    EXPECT_EQ(std::ranges::count_if(confirms,
                                    [](QNetworkReply* reply) { return envelopeOf(reply)["code"].integer() == 200; }),
              1);
    QStringList repeatedIds;
    for (QNetworkReply* reply : repeats)
        repeatedIds.append(envelopeOf(reply)["data"]["id"].text());
    EXPECT_EQ(repeatedIds.size(), 2);
    // Equal ids would also result if both sends had failed with no id. The count of two packets
    // from this sender in checkBooks rules that out.
    EXPECT_EQ(repeatedIds.first(), repeatedIds.last());

    // Run before and after the restart with the same expectations, so whatever the requests left
    // behind must survive being stored and loaded.
    const auto checkBooks = [&] {
        const QList<Json> claimed = allClaims(me, packetId);
        QSet<QString> claimers;
        qint64 cents = 0;
        for (const Json& claim : claimed) {
            claimers.insert(claim["userId"].text());
            cents += *devserver::centsOf(claim["amount"]);
        }
        EXPECT_EQ(claimed.size(), 35);
        EXPECT_EQ(claimers.size(), 35) << "no account holds two shares";
        EXPECT_EQ(cents, 1000);
        EXPECT_EQ(call(payee, "GET", "/transfer/" + transferId)["data"]["status"].text(), "CLAIMED");
        const Json payeesShare = call(payee, "GET", "/redPacket/" + packetId)["data"]["myClaim"]["amount"];
        // The payee holds its starting money, the 66.60 transfer and its lucky share. It may be
        // one of the ten accounts that got none, in which case the missing claim counts as 0.
        EXPECT_EQ(balance(payee),
                  devserver::Wallets::startingCents + 6660 + devserver::centsOf(payeesShare).value_or(0));
        EXPECT_EQ(std::ranges::count(book().packets(), me, [](const auto& entry) { return entry.second.sender; }), 2);
        for (const UserId user : everyone)
            EXPECT_GE(balance(user), 0);
        // Nobody claims the "normal-1" packet, so its 300 cents are still in heldCents and the sum
        // comes out level.
        EXPECT_EQ(moneyOf(everyone), before);
    };
    checkBooks();
    restartDevserver(server);
    checkBooks();
}

TEST_F(Ledger, SendsPayOnlyWhatTheyMayAndPostTheMessage)
{
    const qint64 hikers = world.createGroup("爬山", me, {su, me + 2}).id;
    // The sender is no member here, which is what case "g" needs.
    const qint64 elsewhere = world.createGroup("别处", su, {me + 3}).id;
    // change() takes a difference, so this brings the balance to exactly 100'000 cents. Cases "f"
    // and "l" depend on that figure.
    wallets.change(server, me, 100'000 - devserver::Wallets::startingCents);
    struct Case {
        const char* path;
        QJsonObject param;
        QString refusal;
    };
    // Several cases sit right at a limit. "b" is one cent over 200.00 a share, "d" splits 34 cents
    // among 35, and "e" is one cent over 3 times 200.00. "f" keeps each share at the limit but
    // costs 6 times 200.00, more than the 1000.00 in the wallet, and "l" exceeds the wallet by a
    // cent. The request id doubles as the label in a failure.
    const QList<Case> cases{
        {"/redPacket/send", packetParam("a", 2, hikers, 1, "10.00", 3, "135790"), "支付密码错误"},
        {"/redPacket/send", packetParam("b", 2, hikers, 1, "200.01", 1), "单个红包金额不能超过 200.00 元"},
        {"/redPacket/send", packetParam("c", 1, su, 1, "0.001", 1), "请输入有效金额"},
        {"/redPacket/send", packetParam("d", 2, hikers, 2, "0.34", 35), "拼手气总额过低，每人至少需分得 0.01 元"},
        {"/redPacket/send", packetParam("e", 2, hikers, 2, "600.01", 3), "拼手气总额不能超过 600.00 元"},
        {"/redPacket/send", packetParam("f", 2, hikers, 1, "200.00", 6), "零钱余额不足"},
        {"/redPacket/send", packetParam("g", 2, elsewhere, 1, "1.00", 1), "你不在该群聊中"},
        {"/redPacket/send", packetParam("h", 2, hikers, 1, "1.00", 5001), "红包个数须在 1 到 5000 之间"},
        {"/redPacket/send", packetParam("", 1, su, 1, "1.00", 1), "requestId不能为空"},
        {"/transfer/send", transferParam("i", me, "1.00"), "不能给自己转账"},
        {"/transfer/send", transferParam("j", me + 4, "1.00", hikers), "收款人不在该群聊中"},
        {"/transfer/send", transferParam("k", su, "-1"), "请输入有效金额"},
        {"/transfer/send", transferParam("l", su, "1000.01"), "零钱余额不足"},
    };
    for (const Case& each : cases) {
        const Json answer = call(me, "POST", each.path, each.param);
        EXPECT_EQ(answer["message"].text(), each.refusal) << each.param["requestId"].toString().toStdString();
    }
    // A refusal must leave no trace: the balance is untouched and the book has neither a packet
    // nor a transfer.
    EXPECT_EQ(balance(me), 100'000);
    EXPECT_TRUE(book().packets().empty() && book().transfers().empty());
    // Replacing the whole state forgets every pay password, since having none is answered
    // differently from giving a wrong one. The sender's is set again below for the sends that
    // follow.
    server.state<devserver::Security>() = {};
    EXPECT_EQ(call(me, "POST", "/redPacket/send", packetParam("m", 1, su, 1, "1.00", 1))["message"].text(),
              "请先设置支付密码");
    server.state<devserver::Security>().setPayPassword(me, payPassword);

    // A lucky 0.35 for 35 shares is a cent each, which binary fractions would refuse.
    const Json lucky = call(me, "POST", "/redPacket/send", packetParam("n", 2, hikers, 2, "0.35", 35))["data"];
    EXPECT_EQ(lucky["totalAmount"].text(), "0.35");
    EXPECT_EQ(lucky["remainingCount"].integer(), 35);
    const Json normal = call(me, "POST", "/redPacket/send", packetParam("o", 2, hikers, 1, "10.00", 3))["data"];
    EXPECT_EQ(normal["totalAmount"].text(), "30.00");
    // The lucky packet took 35 cents in all, the normal one 3 shares of 1000 each.
    EXPECT_EQ(balance(me), 100'000 - 35 - 3000);

    // The normal packet was the last thing sent to this group, so the newest message there is its
    // announcement.
    const devserver::Message& posted = world.message(world.messageIds("group_" + QString::number(hikers)).last());
    EXPECT_EQ(posted.type, 25);
    EXPECT_EQ(posted.sender, me);
    const Json content = Json::parse(posted.content);
    EXPECT_EQ(content["packetId"].text(), normal["id"].text());
    EXPECT_EQ(content["expiresAt"].text(), normal["expiresAt"].text());
    // The key is expected even though this packet was sent without a cover.
    EXPECT_TRUE(content.contains("coverUrl"));

    const Json transfer = call(me, "POST", "/transfer/send", transferParam("p", su, "12.50"))["data"];
    const Json transferContent =
        Json::parse(world.message(world.messageIds(devserver::World::chatOf(me, su)).last()).content);
    EXPECT_EQ(transferContent["transferId"].text(), transfer["id"].text());
    EXPECT_EQ(transferContent["amount"].text(), "12.50");
    EXPECT_EQ(transferContent["receiverName"].text(), server.accounts().at(su).nickName());
    // A direct transfer leaves the group out of its message altogether.
    EXPECT_FALSE(transferContent["groupId"].isPresent());
}

TEST_F(Ledger, SharesAreFixedAtSendingWithinTheirLimits)
{
    QList<UserId> crowd;
    for (int index = 0; index < 60; ++index)
        crowd.append(server.accounts().add({.password = "x"}).id);
    const qint64 group = world.createGroup("大群", me, crowd).id;
    // The costliest packet below takes 1'200'000 cents, so the wallet is filled well beyond that.
    wallets.change(server, me, 10'000'000);
    // The first two pairs leave no room for chance: 0.35 for 35 is one cent each, and 12000.00 for
    // 60 averages the full 200.00. 100.00 for 7 can vary, and 1.00 for 1 gives everything to one
    // claimer. The amount also serves as the request id, so the four must differ.
    for (const auto& [amount, count] : {std::pair{"0.35", 35}, {"12000.00", 60}, {"100.00", 7}, {"1.00", 1}}) {
        const Json sent = call(me, "POST", "/redPacket/send", packetParam(amount, 2, group, 2, amount, count))["data"];
        const MoneyBook::Packet& packet = book().packets().at(sent["id"].integer());
        EXPECT_EQ(packet.shares.size(), count);
        EXPECT_EQ(packet.totalCents(), *devserver::centsOf(Json(amount)));
        EXPECT_TRUE(std::ranges::all_of(packet.shares, [](qint64 cents) {
            return cents >= 1 && cents <= MoneyBook::shareLimitCents;
        })) << amount;
        // packet refers to the live entry in the book, so the shares are copied before any claim
        // can touch it.
        const QList<qint64> fixed = packet.shares;
        // Claims run one after another, and the claimer at each index must get the share at that
        // index: shares are handed out in their stored order, not drawn at claim time. The crowd
        // of 60 is just enough for the largest packet.
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(*devserver::centsOf(
                          call(crowd[index], "POST", "/redPacket/" + sent["id"].text() + "/claim")["data"]["amount"]),
                      fixed[index]);
    }
}

TEST_F(Ledger, ClaimsBelongToTheChatAndAreAnnounced)
{
    wallets.change(server, me, 10'000);
    const qint64 packetId =
        call(me, "POST", "/redPacket/send", packetParam("a", 1, su, 1, "8.88", 1))["data"]["id"].integer();
    const QString claimPath = "/redPacket/" + QString::number(packetId) + "/claim";
    EXPECT_EQ(call(me, "POST", claimPath)["message"].text(), "不能领取自己发出的红包");
    // An outsider is told that claiming is not allowed, but when reading the same packet that it
    // does not exist.
    EXPECT_EQ(call(me + 2, "POST", claimPath)["message"].text(), "无权领取该红包");
    EXPECT_EQ(call(me + 2, "GET", "/redPacket/" + QString::number(packetId))["message"].text(), "红包不存在");
    EXPECT_EQ(call(su, "GET", "/redPacket/" + QString::number(packetId))["data"]["canClaim"], Json(true));
    EXPECT_EQ(call(su, "POST", claimPath)["data"]["amount"].text(), "8.88");
    // The only share is gone by now, yet the answer is "already claimed", so a claimer's own claim
    // takes precedence over the packet being empty.
    EXPECT_EQ(call(su, "POST", claimPath)["message"].text(), "你已领取过该红包");
    const Json detail = call(me, "GET", "/redPacket/" + QString::number(packetId))["data"];
    EXPECT_EQ(detail["status"].text(), "EXHAUSTED");
    EXPECT_EQ(detail["canClaim"], Json(false));

    const QString transferId = call(me, "POST", "/transfer/send", transferParam("b", su, "5.00"))["data"]["id"].text();
    // The payer may not confirm its own transfer. The refusal must leave it open, as the
    // receiver's confirmation right after has to succeed.
    EXPECT_EQ(call(me, "POST", "/transfer/" + transferId + "/claim")["message"].text(), "只有收款人可以确认收款");
    EXPECT_EQ(call(su, "POST", "/transfer/" + transferId + "/claim")["data"]["status"].text(), "CLAIMED");
    EXPECT_EQ(call(su, "POST", "/transfer/" + transferId + "/claim")["message"].text(), "该转账已收款");

    // The sender or payer and the claimer hear of each claim, once each.
    for (const UserId user : {payer, friendOfPayer}) {
        QStringList heard;
        // Balance notices arrive in the same event list and are skipped, which leaves the claim
        // events in the order they happened.
        for (const QJsonObject& event : world.home(user).events)
            if (Json payload = Json(event)["payload"]; payload["fundType"].text() != u"balance")
                heard.append(payload["fundType"].text() + ' ' + payload["bizId"].text() + ' ' +
                             payload["status"].text() + ' ' + payload["operatorId"].text());
        // Both parties see the same two lines, and the operator is the claimer even in the payer's
        // list.
        EXPECT_EQ(heard, QStringList({QString("red_packet %1 CLAIMED %2").arg(packetId).arg(su),
                                      QString("transfer %1 CLAIMED %2").arg(transferId).arg(su)}));
    }
}

TEST_F(Ledger, ExpiryRefundsOnce)
{
    const qint64 group = world.createGroup("过期", me, {su, me + 2}).id;
    const QString packetId =
        call(me, "POST", "/redPacket/send", packetParam("a", 2, group, 1, "2.00", 3))["data"]["id"].text();
    const QString transferId = call(me, "POST", "/transfer/send", transferParam("b", su, "5.00"))["data"]["id"].text();
    call(su, "POST", "/redPacket/" + packetId + "/claim");
    // Read after both sends, so that whatever is added later is refund alone.
    const qint64 paid = balance(me);

    // Both were sent before this moment, so one lifetime from now lies past their expiry. The
    // second, later pass finds them already refunded and must pay nothing more.
    book().expireBy(nowMs() + MoneyBook::lifetimeMs);
    book().expireBy(nowMs() + 2 * MoneyBook::lifetimeMs);
    // One of three 2.00 shares was claimed, which leaves 400 cents of the packet, and the
    // unconfirmed transfer returns its 500.
    EXPECT_EQ(balance(me), paid + 400 + 500);
    const Json packet = call(me, "GET", "/redPacket/" + packetId)["data"];
    EXPECT_EQ(packet["status"].text(), "EXPIRED");
    EXPECT_EQ(packet["refundAmount"].text(), "4.00");
    EXPECT_EQ(call(me + 2, "POST", "/redPacket/" + packetId + "/claim")["message"].text(), "红包已过期");
    EXPECT_EQ(call(su, "GET", "/transfer/" + transferId)["data"]["status"].text(), "EXPIRED");
    EXPECT_FALSE(call(su, "POST", "/transfer/" + transferId + "/claim")["code"].integer() == 200);
    // The receiver keeps the share claimed in time and gets nothing from the expired transfer.
    EXPECT_EQ(balance(su), devserver::Wallets::startingCents + 200);
    // One event for the packet and one for the transfer. A third would mean that the second pass
    // announced them again.
    EXPECT_EQ(std::ranges::count_if(
                  world.home(me).events,
                  [](const QJsonObject& event) { return Json(event)["payload"]["status"].text() == u"EXPIRED"; }),
              2);
}

TEST_F(Ledger, ListsPageByCursorsUntilZero)
{
    wallets.change(server, me, 100'000);
    // 25 records fill one page of 20 and leave 5. The packets are claimed so that they show up as
    // received, while the transfers stay unconfirmed and must be listed all the same.
    for (int index = 0; index < 25; ++index) {
        const QString id =
            call(me, "POST", "/redPacket/send", packetParam(QString::number(index), 1, su, 1, "0.10", 1))["data"]["id"]
                .text();
        call(su, "POST", "/redPacket/" + id + "/claim");
        call(me, "POST", "/transfer/send", transferParam("t" + QString::number(index), su, "0.20"));
    }
    for (const auto& [user, path] : {std::pair{friendOfPayer, "/redPacket/received"},
                                     {me, "/redPacket/sent"},
                                     {friendOfPayer, "/transfer/received"},
                                     {me, "/transfer/sent"}}) {
        const Json first = call(user, "GET", path)["data"];
        EXPECT_EQ(first["records"].items().size(), 20) << path;
        // The cursor is the id of the last record shown, and the next page goes on with older
        // ones.
        const QString cursor = first["nextCursor"].text();
        EXPECT_EQ(cursor, first["records"].items().last()["id"].text());
        const Json last = call(user, "GET", QString(path) + "?cursor=" + cursor)["data"];
        EXPECT_EQ(last["records"].items().size(), 5) << path;
        EXPECT_EQ(last["nextCursor"].text(), "0");
        // "0" is an end mark and not a way back to the start: asking with it gives an empty list.
        EXPECT_TRUE(call(user, "GET", QString(path) + "?cursor=0")["data"]["records"].items().isEmpty());
        // Newest first, and a received packet names its sender.
        EXPECT_GT(first["records"].items().first()["id"].integer(), last["records"].items().first()["id"].integer());
    }
    EXPECT_EQ(call(su, "GET", "/redPacket/received")["data"]["records"].items().first()["nickName"].text(),
              server.accounts().at(me).nickName());
}

TEST_F(Ledger, ACoverGoesWithThePacketAndPremiumNumbersAreServed)
{
    // Built by hand because start() sends JSON, while an upload needs a multipart body. Qt adds
    // that content type together with its boundary, so none is set on the request.
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="file"; filename="cover.png")");
    part.setBody(devserver::encodePicture(devserver::paintLandscape(1, {120, 200})));
    form->append(part);
    // Kept in a variable of its own, since the reply read below belongs to its network manager.
    Device uploader = device(me);
    QNetworkRequest request(QUrl(server.apiUrl() + "/redPacket/cover"));
    request.setRawHeader("accesstoken", uploader.token);
    QNetworkReply* reply = uploader.network->post(request, form);
    // post() does not take the form over, and the form must live until the upload has ended. As a
    // child of the reply it does, and is deleted along with it.
    form->setParent(reply);
    WAIT_FOR(reply->isFinished());
    const Json cover = envelopeOf(reply)["data"];
    ASSERT_TRUE(cover["url"].text().startsWith("http"));

    QJsonObject param = packetParam("a", 1, su, 1, "1.00", 1);
    param["coverId"] = cover["id"].value();
    EXPECT_EQ(call(me, "POST", "/redPacket/send", param)["data"]["coverUrl"].text(), cover["url"].text());
    // A new request id is needed here, as repeating "a" would be answered with the packet already
    // sent.
    param["requestId"] = "b";
    param["coverId"] = "nothing";
    EXPECT_EQ(call(me, "POST", "/redPacket/send", param)["message"].text(), "红包封面不存在");

    // Written straight into the profile and then read through the endpoint as another account.
    server.accounts().at(su).profile["beautifulMark"] = "520520";
    EXPECT_EQ(
        call(me, "GET", "/user/beautiful/user/" + QString::number(su) + "?beType=0")["data"]["beautifulMark"].text(),
        "520520");
}

// The same helpers over the full demonstration data, where wallets, packets and transfers already
// have a history.
class DemoLedger : public Ledger {
protected:
    DemoLedger() : Ledger(Seed::Everything) {}
};

TEST_F(DemoLedger, EveryPacketAndTransferOfTheDemonstrationIsInTheBooks)
{
    EXPECT_EQ(balance(me), 128'650);
    QStringList open;
    // Packets of direct chats are skipped. The mark is added when claimRefusal() has nothing to
    // object for this account, so the available packet must be claimable and the exhausted one
    // must not.
    for (const auto& [id, packet] : book().packets())
        if (packet.sessionId.startsWith("group_"))
            open.append(call(me, "GET", "/redPacket/" + QString::number(id))["data"]["status"].text() +
                        (book().claimRefusal(packet, me) ? "" : " 可领"));
    EXPECT_THAT(open, testing::UnorderedElementsAre("AVAILABLE 可领", "EXHAUSTED"));
    // A cursor other than "0" means that more records follow the first page.
    const Json received = call(me, "GET", "/redPacket/received")["data"];
    EXPECT_NE(received["nextCursor"].text(), "0") << "longer than a page";
    EXPECT_NE(call(me, "GET", "/transfer/sent")["data"]["nextCursor"].text(), "0");
    EXPECT_EQ(call(me, "GET", "/transfer/received?limit=1")["data"]["records"].items().value(0)["status"].text(),
              "PENDING");
    // Packets are gathered before transfers, which fixes the order of the expected list: the
    // packet with its refund, then the transfer with its status alone. For a transfer, a
    // refundedAt of 0 means that no refund took place.
    QStringList expired;
    for (const auto& [id, packet] : book().packets())
        if (packet.refunded) {
            const Json detail = call(me, "GET", "/redPacket/" + QString::number(id))["data"];
            expired.append(detail["status"].text() + ' ' + detail["refundAmount"].text());
        }
    for (const auto& [id, transfer] : book().transfers())
        if (transfer.refundedAt != 0)
            expired.append(call(me, "GET", "/transfer/" + QString::number(id))["data"]["status"].text());
    EXPECT_EQ(expired, QStringList({"EXPIRED 10.00", "EXPIRED"}));

    // Taking every account on the server makes the sum complete, so a send may shift cents into
    // the book but not change the total.
    QList<UserId> everyone;
    for (const auto& [id, account] : server.accounts().all())
        everyone.append(id);
    const qint64 before = moneyOf(everyone);
    const QJsonObject param = packetParam("demo", 1, su, 1, "1.00", 1);
    EXPECT_EQ(call(me, "POST", "/redPacket/send", param)["data"]["totalAmount"].text(), "1.00");
    EXPECT_EQ(moneyOf(everyone), before);
}

TEST_F(DemoLedger, TheBillsAddUpToEveryBalance)
{
    // The bills as the client reads them: every page, signed by their direction.
    const auto billed = [this](UserId user) {
        qint64 sum = 0;
        QSet<int> kinds;
        // A page with fewer than 100 records is the last. If the bills end exactly on a full page,
        // one more request returns an empty one and ends the loop.
        for (qint64 page = 1;; ++page) {
            const Json records =
                call(user, "GET", "/wallet/bill/page?pageSize=100&pageNo=" + QString::number(page))["data"]["records"];
            for (const Json& bill : records.items()) {
                // The amount comes as a floating point number, so it is rounded, not cut off: 2.3
                // * 100 gives slightly less than 230, which truncation would turn into 229.
                const qint64 cents = qRound64(bill["changeAmount"].number() * 100);
                sum += bill["direction"].integer() == 1 ? cents : -cents;
                kinds.insert(int(bill["changeType"].integer()));
            }
            if (records.items().size() < 100)
                return std::pair(sum, kinds);
        }
    };
    // No opening amount is added, so the bills alone have to account for each balance, down to the
    // money an account began with.
    for (const auto& [id, account] : server.accounts().all())
        EXPECT_EQ(billed(id).first, balance(id)) << id;
    // Recharges, sending and claiming, and the refunds of what expired.
    EXPECT_THAT(billed(me).second, testing::IsSupersetOf({1, 7, 8, 10, 11, 12}));
    EXPECT_TRUE(billed(devserver::demo::gao).second.contains(9));

    // A payment is billed as what it was, at what it paid.
    const qint64 before = balance(me);
    // A packet of one share at 2.50 is billed as change type 7, outgoing, with 250 cents.
    call(me, "POST", "/redPacket/send", packetParam("bill", 1, su, 1, "2.50", 1));
    const Json newest = call(me, "GET", "/wallet/bill/page?pageNo=1")["data"]["records"].items().value(0);
    EXPECT_EQ(newest["changeType"].integer(), 7);
    EXPECT_EQ(newest["direction"].integer(), 2);
    EXPECT_EQ(qRound64(newest["changeAmount"].number() * 100), 250);
    // The bills matched the balance before the send, so their sum must now be lower by exactly
    // those 250 cents.
    EXPECT_EQ(billed(me).first, before - 250);
}

} // namespace
} // namespace ondrel::test
