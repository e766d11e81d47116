/*
 * Checks recharging, bills and invitations at two levels. The plain tests hand literal JSON to the
 * parsing and formatting rules and compare the results, with no client running. The tests on the
 * Wallet fixture launch the client against a devserver, and judge it by the texts on screen, the
 * requests the server recorded and the messages stored. A fault has to be set before the action
 * whose request it should meet: fail refuses the request, stall holds its answer until release,
 * and answer replaces the body. Waits stand between an action and its checks because the answers
 * arrive later.
 */
#include "core/common/clock.h"
#include "core/common/path.h"
#include "core/common/time_util.h"
#include "devserver/wallets.h"
#include "features/profile/wallet/bill_page.h"
#include "features/profile/wallet/bill_rules.h"
#include "features/profile/wallet/invite_page.h"
#include "features/profile/wallet/invite_rules.h"
#include "features/profile/wallet/recharge_success_page.h"
#include "services/account/account_providers.h"
#include "services/api/invite_api_service.h"
#include "services/api/money_api_service.h"
#include "services/message/recharge_card.h"
#include "services/message/recharge_card_sender.h"
#include "shared/kit/list_view.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QScrollBar>

namespace ondrel::test {
namespace {

TEST(RechargeCard, CoinsAndPriceAreReadAsTheCardWritesThem)
{
    // Each row pins one step of the search for the coin count. A null amount gives way to coins,
    // num wins over the digits in the name (12, not 99), and "1.5" is no whole number, so the 2000
    // in the name counts. An amount of "0" is a real answer and stays 0. A missing or unreadable
    // price reads as 0.
    const struct {
        QJsonObject package;
        qint64 coins;
        QString price;
    } cases[] = {
        {{{"amount", 300}, {"price", 300}}, 300, "300"},
        {{{"packageName", "VIP 500 coins"}, {"price", "49.9"}}, 500, "49.90"},
        {{{"amount", "0"}, {"packageName", "套餐"}}, 0, "0"},
        {{{"amount", QJsonValue::Null}, {"coins", "80"}, {"price", "不是数"}}, 80, "0"},
        {{{"num", 12}, {"packageName", "99翎币"}}, 12, "0"},
        {{{"amount", "1.5"}, {"packageName", "送2000"}, {"price", 19.99}}, 2000, "19.99"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(RechargeCard::coinCount(each.package), each.coins) << Json(each.package).encode().toStdString();
        EXPECT_EQ(RechargeCard::priceText(RechargeCard::priceOf(each.package)), each.price);
    }
    // The content is compared as raw text, so the order of the keys counts too. The card writes
    // two decimals even for a whole price, "300.00", where priceText gives "300".
    EXPECT_EQ(RechargeCard::content(300, 300), R"({"cardTitle":"翎币充值","coins":"300翎币","price":"300.00"})");
    EXPECT_EQ(RechargeCard::content(500, 49.9), R"({"cardTitle":"翎币充值","coins":"500翎币","price":"49.90"})");
    EXPECT_EQ(RechargeCard::builtInPackages().size(), 9);
    // The service is user 1 and comes first in the session id. An id that is empty or not a number
    // adds no second part.
    EXPECT_EQ(RechargeCard::customerServiceSession("10001"), "p2p_1_10001");
    EXPECT_EQ(RechargeCard::customerServiceSession("1"), "p2p_1_1");
    EXPECT_EQ(RechargeCard::customerServiceSession(""), "p2p_1");
    EXPECT_EQ(RechargeCard::customerServiceSession("abc"), "p2p_1");

    // The stored card takes its id and a date text from the answer; an epoch number is no date text.
    const qint64 now = 1'700'000'000'000;
    // A fixed clock lets the fallbacks below be told from values taken out of the answer.
    const MessageEntity named =
        rechargeCardRow("10001", "c", Json(QJsonObject{{"id", 987}, {"sendTime", "2026-05-14 15:30:00"}}), now);
    EXPECT_EQ(named.messageId, "987");
    // The expected moment is built without a zone, so the answer's text has to be read as local
    // time.
    EXPECT_EQ(named.timestamp, QDateTime(QDate(2026, 5, 14), QTime(15, 30)).toMSecsSinceEpoch());
    EXPECT_EQ(named.sendTime, named.timestamp);
    EXPECT_EQ(named.sessionId, "p2p_1_10001");
    EXPECT_EQ(named.messageType, 24);
    EXPECT_TRUE(named.isSelf && !named.isRead);
    // With no id in the answer, the clock's digits become the message id. The epoch in sendTime
    // differs from now, so a row that used it would show 1600000000000 and fail.
    const MessageEntity bare =
        rechargeCardRow("10001", "c", Json(QJsonObject{{"sendTime", qint64(1'600'000'000'000)}}), now);
    EXPECT_EQ(bare.messageId, QString::number(now));
    EXPECT_EQ(bare.timestamp, now);
    // An answer that is an array instead of an object must still give a row, timed by the clock.
    EXPECT_EQ(rechargeCardRow("7", "c", Json(QJsonArray{}), now).timestamp, now);
}

TEST(RechargeSuccessPage, TheOrderNumberIsTheMinuteAndNineDigits)
{
    // Twelve digits of year, month, day, hour and minute plus nine more make 21. Month, day, hour
    // and minute are all below ten here, so a lost leading zero would show. The last nine are only
    // checked to be digits.
    const QString number = RechargeSuccessPage::orderNumber(QDateTime(QDate(2026, 5, 4), QTime(9, 7)));
    EXPECT_EQ(number.size(), 21);
    EXPECT_TRUE(number.startsWith("202605040907"));
    EXPECT_TRUE(QRegularExpression("^\\d{21}$").match(number).hasMatch());
}

TEST(BillRules, RowsAreTitledSignedAndTimedInLocalTime)
{
    // The sign follows the direction, and a row without a readable direction counts as income.
    // Numbers may come as texts: changeType "8" is titled like the number. Kind 6 takes its remark
    // as the title, and an empty remark or an unreadable kind falls back to the general title. A
    // missing amount is written as zero but keeps its sign, hence "-0.00".
    const struct {
        QJsonObject record;
        QString title;
        QString amount;
        bool income;
    } rows[] = {
        {{{"direction", 1}, {"changeType", 1}, {"changeAmount", 30}}, "充值", "+30.00", true},
        {{{"direction", 2}, {"changeType", 10}, {"changeAmount", "5.5"}}, "转账支出", "-5.50", false},
        {{{"changeType", "8"}, {"changeAmount", 1}}, "收红包", "+1.00", true},
        {{{"direction", "2"}, {"changeType", 6}, {"remark", "系统调整"}}, "系统调整", "-0.00", false},
        {{{"changeType", 6}, {"remark", ""}}, "余额变动", "+0.00", true},
        {{{"changeType", "x"}, {"direction", "x"}}, "余额变动", "+0.00", true},
    };
    for (const auto& each : rows) {
        const BillRow row = billRowOf(each.record, "k");
        EXPECT_EQ(row.title, each.title);
        EXPECT_EQ(row.amount, each.amount);
        EXPECT_EQ(row.income, each.income) << each.title.toStdString();
    }

    // The 30 seconds are there to be dropped: the expected text ends at the minute, 10:20.
    const QDateTime moment(QDate(2024, 5, 6), QTime(10, 20, 30));
    const QString local = moment.toString("yyyy-MM-dd HH:mm");
    // Epoch seconds and milliseconds must give the same minute, as numbers or as texts, even with
    // spaces around them. The slashed form is only tidied: its T becomes a space and the rest
    // after the minute is cut, with no shift for +0800. A text that is no time comes back
    // unchanged, while null, "null" and zero give an empty text.
    const std::pair<QJsonValue, QString> times[] = {
        {moment.toSecsSinceEpoch(), local},
        {moment.toMSecsSinceEpoch(), local},
        {QString::number(moment.toSecsSinceEpoch()), local},
        {" " + QString::number(moment.toMSecsSinceEpoch()) + " ", local},
        // A zone is turned into local time, as every other form is.
        {moment.toUTC().toString(Qt::ISODateWithMs), local},
        {moment.toOffsetFromUtc(-5 * 3600).toString(Qt::ISODate), local},
        {"2024-05-06 10:20:30", local},
        {"2024/05/06T10:20:30.000+0800", "2024/05/06 10:20"},
        {"明天", "明天"},
        {QJsonValue::Null, ""},
        {"null", ""},
        {"0", ""},
        {0, ""},
    };
    for (const auto& [value, text] : times)
        EXPECT_EQ(formatBillTime(Json(value)), text) << Json(value).encode().toStdString();
}

TEST(InviteRules, PagesOfEveryShapeGiveTheirRecordsAndTotal)
{
    // The bare 7 is no record. It is left out of records but still counted in received, which is
    // why the pages below expect 1 and 2.
    const QJsonArray two{QJsonObject{{"nickName", "甲"}}, 7};
    // The list may lie under data, at the top level, or be the answer itself. A data value that is
    // null or a text is passed over for the outer object. The total may be a text such as "57";
    // one that can't be read stays unset instead of becoming 0.
    const struct {
        QJsonValue answer;
        qsizetype records;
        qsizetype received;
        std::optional<qint64> total;
    } pages[] = {
        {QJsonObject{{"data", QJsonObject{{"records", two}, {"total", "57"}}}}, 1, 2, 57},
        {QJsonObject{{"records", two}, {"total", 3}}, 1, 2, 3},
        {QJsonObject{{"data", QJsonValue::Null}, {"records", two}}, 1, 2, std::nullopt},
        {QJsonObject{{"data", "x"}, {"records", two}, {"total", "多"}}, 1, 2, std::nullopt},
        {two, 1, 2, std::nullopt},
        {QJsonObject{{"records", "x"}, {"total", 9}}, 0, 0, 9},
        {"nonsense", 0, 0, std::nullopt},
    };
    for (const auto& each : pages) {
        const TeamPage page = teamPageOf(Json(each.answer));
        EXPECT_EQ(page.records.size(), each.records) << Json(each.answer).encode().toStdString();
        EXPECT_EQ(page.received, each.received);
        EXPECT_EQ(page.total, each.total);
    }

    // The first name that isn't empty wins: nickname, then user name, then phone. An eleven-digit
    // phone keeps its first three and last four digits, while the eight-digit one is shown whole.
    const std::pair<QJsonObject, QString> names[] = {
        {{{"nickName", "小明"}, {"userName", "xm"}}, "小明"},
        {{{"nickName", ""}, {"userName", "xm"}}, "xm"},
        {{{"nickName", ""}, {"phone", "13812345678"}}, "138****5678"},
        {{{"phone", "12345678"}}, "12345678"},
        {{}, "未知用户"},
    };
    for (const auto& [record, name] : names)
        EXPECT_EQ(inviteeName(Json(record)), name);

    // The expected text comes from the same formatter, so this pins only how the date is put
    // together: month 5 and day 6 must be padded to "2024-05-06".
    const QJsonObject day{{"year", 2024}, {"monthValue", 5}, {"dayOfMonth", 6}};
    EXPECT_EQ(inviteTime(Json(day)), TimeUtil::formatFriendlyTime(QString("2024-05-06")));
    EXPECT_EQ(inviteTime(Json(QJsonObject{{"year", 2024}, {"month", 5}, {"day", 6}})),
              TimeUtil::formatFriendlyTime(QString("2024-05-06")));
    // Without a day no date can be built, and the object goes to the general formatter as it is.
    EXPECT_EQ(inviteTime(Json(QJsonObject{{"year", 2024}, {"month", 5}})),
              TimeUtil::formatFriendlyTime(Json(QJsonObject{{"year", 2024}, {"month", 5}})));
    EXPECT_EQ(inviteTime(Json()), "");
}

/// The keys of a painted list's rows, in order.
template <class Item>
QStringList keysOf(const QString& listName, auto keyOf)
{
    QStringList keys;
    // A missing widget or a list of another item type gives a null pointer here. The marker text
    // then makes the comparison fail with a readable difference instead of a crash.
    const auto* list = dynamic_cast<const ItemList<Item>*>(find(listName).widget);
    if (!list)
        return {"no list"};
    for (const Item& item : list->items())
        keys.append(keyOf(item));
    return keys;
}

/// Every kind of change and every form of time that a service may send: numbers and texts of epoch seconds and
/// milliseconds, dates with and without a zone, and a text that is no date. Ids 5047 down to 5001.
QJsonArray variedBills(qint64 now)
{
    constexpr qint64 hourMs = 3'600'000;
    constexpr int count = 47;
    // Fourteen entries against seven forms of time: a row's index fixes both, so a test can pick a
    // row by the form it needs.
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 6};
    QJsonArray list;
    for (int index = 0; index < count; ++index) {
        const int kind = kinds[index % std::size(kinds)];
        const bool income = kind == 1 || kind == 5 || kind == 8 || kind == 9 || kind == 11 || kind == 12;
        // The rows lie seven hours apart and run from newest to oldest: index 0 is one hour before
        // now and index 46 is 323 hours before it.
        const qint64 at = now - (index * 7 + 1) * hourMs;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
        QJsonValue time;
        // Tests rely on these positions: row 5 carries a zone and row 6 has the slashed text.
        // Reordering the cases means changing the indexes they read.
        switch (index % 7) {
        case 0: time = at; break;
        case 1: time = at / 1000; break;
        case 2: time = QString::number(at / 1000); break;
        case 3: time = local.toUTC().toString(Qt::ISODateWithMs); break;
        case 4: time = local.toString("yyyy-MM-dd HH:mm:ss"); break;
        case 5: time = local.toOffsetFromUtc(8 * 3600).toString(Qt::ISODate); break;
        // Slashes make it no date-time, so the client shows it cleaned.
        default: time = local.toString("yyyy/MM/dd'T'HH:mm:ss.zzz'+0800'"); break;
        }
        // Index 0 gets id 5047 and amount 6. Each fourth row sends its amount as a text with a
        // fraction, such as "3.5" at index 3, so both forms pass through the page.
        QJsonObject bill{{"id", 5000 + count - index},
                         {"changeType", kind},
                         {"direction", income ? 1 : 2},
                         {"changeAmount", index % 4 == 3 ? QJsonValue(QString::number(index + 0.5)) : index * 10 + 6},
                         {"createTime", time}};
        if (kind == 6)
            bill["remark"] = index % 2 ? "系统调整" : "";
        if (kind == 0)
            bill["remark"] = "活动奖励";
        list.append(bill);
    }
    return list;
}

// Adds to WorldTest what the wallet pages share: opening a route on a synced client, reading which
// pages were asked for, and scrolling a list by its name.
class Wallet : public WorldTest {
protected:
    // The route is pushed on top of the one the launch ends at, so a test can pop it to leave the
    // page.
    void open(const char* route, QSize size = narrowWindow)
    {
        launchSynced(size);
        routerProvider().push(route);
    }

    // Gives the page numbers in the order the server got them. Refused requests are included, so a
    // page asked again after a failure appears twice.
    QList<qint64> pagesAsked(const QString& path) const
    {
        QList<qint64> pages;
        for (const devserver::Request& request : server.requests(path))
            pages.append(request.query["pageNo"].integer());
        return pages;
    }

    /// Scrolls down until `done`.
    void scrollUntil(const QString& listName, const std::function<bool()>& done)
    {
        // The wheel turn is part of the awaited condition, so each check scrolls a step further
        // and finds the list afresh. The inner parentheses keep the comma from splitting the
        // macro's arguments.
        WAIT_FOR((wheel(find(listName).area.center(), -30), done()));
    }

    const QString service = devserver::World::chatOf(me, 1);
};

TEST_F(Wallet, ARechargeCardGoesToCustomerServiceAndStaysAfterARestart)
{
    // Out of order, one off sale, and one known only by its name and a price with a fraction.
    server.faults().answer(
        "/wallet/recharge/package/list",
        QJsonArray{
            QJsonObject{{"id", 3}, {"packageName", "300翎币"}, {"amount", 300}, {"price", 300}, {"sort", 3}},
            QJsonObject{{"id", 1}, {"packageName", "60翎币"}, {"amount", 60}, {"price", 60}, {"sort", 1}},
            QJsonObject{{"id", 9}, {"packageName", "停售套餐"}, {"amount", 9999}, {"price", 1}, {"status", 1}},
            QJsonObject{{"id", 2}, {"packageName", "VIP 500 coins"}, {"price", "49.9"}, {"sort", "2"}},
            QJsonObject{{"id", 4}, {"packageName", "1000翎币"}, {"coins", 1000}, {"price", 1000}, {"sort", 4}},
            QJsonObject{{"id", 5}, {"packageName", "2000翎币"}, {"num", "2000"}, {"price", 2000}, {"sort", 5}},
        });
    launchSynced(narrowWindow);
    click("我的");
    ASSERT_TRUE(sees("我的钱包"));
    // The wallet entry on this tab asks for the balance once. Waiting for it here makes the second
    // request below belong to the recharge page.
    WAIT_FOR(server.requestCount("/wallet/account") == 1);
    click("我的钱包");
    // The server's packages, in their order, without the one off sale; a price with a fraction keeps it.
    ASSERT_TRUE(sees("60翎币") && sees("500翎币") && sees("¥49.90") && sees("2000翎币"));
    EXPECT_FALSE(isShown("9999翎币"));
    ASSERT_TRUE(sees("确认充值 ¥60") && sees("钱包金额"));
    // The balance, asked once as the page opens, follows a pushed fund event.
    ASSERT_TRUE(sees("12.00"));
    WAIT_FOR(server.requestCount("/wallet/account") == 2);
    // The change is in hundredths: 12.00 and 550 make 17.50. No further request is awaited, as the
    // new balance arrives by the push.
    server.state<devserver::Wallets>().change(server, me, 550);
    ASSERT_TRUE(sees("17.50"));

    // A custom amount out of range only says so.
    click("请输入3000-20000的充值金额");
    // One below the lowest allowed amount. The button takes over the typed figure at once, and the
    // range is checked only when it is clicked.
    type("2999");
    ASSERT_TRUE(sees("确认充值 ¥2999"));
    click("确认充值 ¥2999");
    ASSERT_TRUE(sees("自定义充值金额范围为 3000 - 20000"));
    EXPECT_EQ(server.requestCount("/message/send"), 0);

    // A refused send stores nothing.
    click("500翎币");
    ASSERT_TRUE(sees("确认充值 ¥49.90"));
    // Choosing a package changes the amount to pay but leaves the typed text in the field.
    EXPECT_EQ(textOf("请输入3000-20000的充值金额"), "2999");
    // The fault holds for one request, so the same click further down goes through.
    server.faults().fail("/message/send", "客服不在线", 500, 1);
    click("确认充值 ¥49.90");
    ASSERT_TRUE(sees("联系客服失败: 客服不在线"));
    EXPECT_TRUE(messages(service).isEmpty());
    EXPECT_EQ(location(), "/recharge");

    // The second try must leave exactly one stored card, with nothing over from the refused one.
    click("确认充值 ¥49.90");
    WAIT_FOR(location().startsWith("/chat"));
    const Json sent = server.lastRequest("/message/send").body;
    EXPECT_EQ(sent["type"].integer(), 24);
    EXPECT_EQ(sent["recvId"].integer(), 1);
    EXPECT_EQ(sent["content"].text(), R"({"cardTitle":"翎币充值","coins":"500翎币","price":"49.90"})");
    EXPECT_TRUE(server.lastRequest("/message/send").wasEnciphered);
    ASSERT_TRUE(sees("翎币充值"));
    ASSERT_EQ(messages(service).size(), 1);
    EXPECT_EQ(messages(service)[0].messageType, 24);
    EXPECT_EQ(session(service).unreadCount, 0);

    // After the restart the client's card is compared with the text that was sent, and the server
    // must hold a single message as well, so nothing was sent again.
    quit();
    launchSynced(narrowWindow);
    EXPECT_EQ(contents(service), QStringList{sent["content"].text()});
    EXPECT_EQ(world.messageIds(service).size(), 1);
}

TEST_F(Wallet, OnTheDesktopTheCardOpensTheChatInTheConversationsTab)
{
    launchSynced(wideWindow);
    click("我的");
    click("我的钱包");
    ASSERT_TRUE(sees("确认充值 ¥60"));
    EXPECT_TRUE(selectedMeMenuRouteProvider().get());
    click("请输入3000-20000的充值金额");
    // The leading zero must vanish from both the button and the card: "03000" is 3000, which is
    // also the lowest amount allowed.
    type("03000");
    ASSERT_TRUE(sees("确认充值 ¥3000"));
    // Return in the field sends just as a click on the button would.
    press(Qt::Key_Return);
    WAIT_FOR(selectedSessionIdProvider().get() == service);
    // The wide window has to switch to the first tab and clear the menu's route, besides selecting
    // the session.
    EXPECT_EQ(currentTabProvider().get(), 0);
    EXPECT_FALSE(selectedMeMenuRouteProvider().get());
    EXPECT_EQ(server.lastRequest("/message/send").body["content"].text(),
              R"({"cardTitle":"翎币充值","coins":"3000翎币","price":"3000.00"})");
    ASSERT_TRUE(sees("翎币充值"));
}

TEST_F(Wallet, ASendOutlivesItsPageAndOpensNoChat)
{
    open("/recharge");
    ASSERT_TRUE(sees("确认充值 ¥60"));
    // Holding the answer keeps the send running long enough to leave the page in between.
    server.faults().stall("/message/send", 1);
    click("确认充值 ¥60");
    WAIT_FOR(server.faults().stalledCount("/message/send") == 1);
    ASSERT_TRUE(sees("正在联系客服..."));
    routerProvider().navigator()->pop();
    WAIT_FOR(location() != "/recharge");
    // The progress text must go with the page, although the request is still open.
    ASSERT_TRUE(seesNo("正在联系客服..."));
    server.faults().release("/message/send");
    // The row is stored once the answer comes, though the page that started the send is gone. Only
    // the step into the chat is dropped.
    WAIT_FOR(messages(service).size() == 1);
    EXPECT_EQ(messages(service)[0].content, R"({"cardTitle":"翎币充值","coins":"60翎币","price":"60.00"})");
    EXPECT_FALSE(location().startsWith("/chat"));
}

TEST_F(Wallet, FailedPackagesGiveTheBuiltInOnesWhichAreNeverKept)
{
    server.faults().fail("/wallet/recharge/package/list", "服务器开小差了", 500, 1);
    open("/recharge");
    ASSERT_TRUE(sees("30翎币") && sees("3000翎币"));
    // The first built-in package costs 30 and the server's first costs 60, so the button tells
    // which list is in use.
    ASSERT_TRUE(sees("确认充值 ¥30"));
    routerProvider().navigator()->pop();
    WAIT_FOR(location() != "/recharge");
    // Not kept, so the second opening waits for its own answer, which is the server's.
    server.faults().stall("/wallet/recharge/package/list", 1);
    routerProvider().push("/recharge");
    WAIT_FOR(server.faults().stalledCount("/wallet/recharge/package/list") == 1);
    // If the built-in list had been kept, it would show now, while the answer is held back.
    EXPECT_FALSE(isShown("30翎币"));
    server.faults().release("/wallet/recharge/package/list");
    ASSERT_TRUE(sees("60翎币"));
    // Kept now: a third opening shows them at once, while its own request waits.
    routerProvider().navigator()->pop();
    WAIT_FOR(location() != "/recharge");
    server.faults().stall("/wallet/recharge/package/list", 1);
    routerProvider().push("/recharge");
    WAIT_FOR(server.faults().stalledCount("/wallet/recharge/package/list") == 1);
    EXPECT_TRUE(isShown("60翎币") && isShown("确认充值 ¥60"));
    server.faults().release("/wallet/recharge/package/list");
    click("账单");
    WAIT_FOR(location() == "/bill");
}

TEST_F(Wallet, BillsPageOnAndAFailedPageIsAskedAgain)
{
    server.state<devserver::Wallets>().bills[me] = variedBills(nowMs());
    open("/bill");
    ASSERT_TRUE(sees("账单") && sees("账单列表"));
    // Opening asks for the first page only; the later ones wait for scrolling.
    WAIT_FOR(pagesAsked("/wallet/bill/page") == QList<qint64>{1});
    server.faults().fail("/wallet/bill/page", "网络繁忙", 500, 1);
    scrollUntil("账单列表", [&] { return pagesAsked("/wallet/bill/page").size() == 2; });
    ASSERT_TRUE(sees("网络繁忙"));
    // The footer tells a load that runs, and how it ended.
    server.faults().stall("/wallet/bill/page", 1);
    scrollUntil("账单列表", [&] { return server.faults().stalledCount("/wallet/bill/page") == 1; });
    ASSERT_TRUE(sees("正在加载..."));
    server.faults().release("/wallet/bill/page");
    ASSERT_TRUE(sees("加载完成"));
    scrollUntil("账单列表", [] { return isShown("没有更多数据"); });
    // The 47 rows fill three pages. Page 2 stands twice because its first request failed, and a
    // failure must not move the page number on.
    EXPECT_EQ(pagesAsked("/wallet/bill/page"), QList<qint64>({1, 2, 2, 3}));

    QStringList expected;
    for (int index = 0; index < 47; ++index)
        expected.append(QString::number(5047 - index));
    const auto keyOf = [](const BillRow& bill) { return bill.key; };
    // Comparing all the ids in order shows that asking page 2 again neither skipped nor doubled a
    // row.
    EXPECT_EQ(keysOf<BillRow>("账单列表", keyOf), expected);
    // The server's time that is no date-time comes cleaned.
    const QStringList times = [] {
        QStringList all;
        for (const BillRow& bill : dynamic_cast<const ItemList<BillRow>*>(find("账单列表").widget)->items())
            all.append(bill.time);
        return all;
    }();
    // Row 6 was sent with slashes and keeps them. Row 5 was sent with a zone and comes out in the
    // usual form with dashes.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}/\d\d/\d\d \d\d:\d\d$)").match(times[6]).hasMatch())
        << times[6].toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d$)").match(times[5]).hasMatch());

    // A failed refresh keeps the rows and the page after them.
    const auto atTop = [] {
        return dynamic_cast<QAbstractScrollArea*>(find("账单列表").widget)->verticalScrollBar()->value() == 0;
    };
    // The list has to be back at its top, so that the drag down acts as a pull and not as
    // scrolling.
    WAIT_FOR((wheel(find("账单列表").area.center(), 30), atTop()));
    server.faults().fail("/wallet/bill/page", "网络繁忙", 500, 1);
    drag(find("账单列表").area.center(), {0, 200});
    // Four requests were made before, so the fifth is the refresh, and it has to ask for page 1.
    WAIT_FOR(pagesAsked("/wallet/bill/page").size() == 5 && isShown("网络繁忙"));
    EXPECT_EQ(keysOf<BillRow>("账单列表", keyOf), expected);
    EXPECT_EQ(pagesAsked("/wallet/bill/page").last(), 1);
}

TEST_F(Wallet, APullOnTheBillsSaysWhatItWillDoAndWhatItDid)
{
    server.state<devserver::Wallets>().bills[me] = variedBills(nowMs());
    open("/bill");
    WAIT_FOR(pagesAsked("/wallet/bill/page") == QList<qint64>{1});
    ASSERT_TRUE(sees("充值"));
    const QPoint from = find("账单列表").area.center();
    // Set before the pull is let go, so that the refreshing state lasts until it has been seen.
    server.faults().stall("/wallet/bill/page", 1);
    mouseDown(from);
    // The button stays down across these moves. At 50 pixels the header still asks for more pull,
    // and at 180 it offers the release; only mouseUp starts the request.
    hover(from + QPoint(0, 20));
    hover(from + QPoint(0, 50));
    ASSERT_TRUE(sees("下拉刷新"));
    hover(from + QPoint(0, 180));
    ASSERT_TRUE(sees("释放刷新"));
    mouseUp(from + QPoint(0, 180));
    WAIT_FOR(server.faults().stalledCount("/wallet/bill/page") == 1);
    ASSERT_TRUE(sees("正在刷新..."));
    server.faults().release("/wallet/bill/page");
    ASSERT_TRUE(sees("刷新完成"));
    // The closing message must also go away by itself.
    ASSERT_TRUE(seesNo("刷新完成"));

    // A short first page ends the refresh with "no more content", and still offers the next page.
    server.faults().answer("/wallet/bill/page", QJsonObject{{"records", QJsonArray{QJsonObject{{"changeType", 1}}}}});
    drag(from, {0, 200});
    ASSERT_TRUE(sees("没有更多内容"));
    // The refresh has set the paging back to the start, so the next page asked for is 2. The
    // replaced answer serves this request too and is just as short.
    scrollUntil("账单列表", [&] { return pagesAsked("/wallet/bill/page").last() == 2; });
    // The second short page ends the list, and the footer stays to say so.
    ASSERT_TRUE(sees("没有更多数据"));
}

TEST_F(Wallet, BillsWithoutRecordsShowTheEmptyState)
{
    server.faults().answer("/wallet/bill/page", QJsonObject{{"records", QJsonArray{}}, {"total", 0}});
    open("/bill");
    ASSERT_TRUE(sees("暂无账单记录"));
}

TEST_F(Wallet, AFailedFirstLoadOfBillsShowsTheEmptyStateAndOnlyTheToast)
{
    server.state<devserver::Wallets>().bills[me] = variedBills(nowMs());
    server.faults().fail("/wallet/bill/page", "网络繁忙", 500, 1);
    open("/bill");
    ASSERT_TRUE(sees("暂无账单记录") && sees("网络繁忙"));
    // The list offers no retry button here; pulling is the way to load again.
    EXPECT_FALSE(isShown("重试"));
    // The empty state can be pulled.
    drag(find("暂无账单记录").area.center(), {0, 200});
    // Only the first request was set to fail, so the pull brings the real rows.
    ASSERT_TRUE(sees("充值"));
}

TEST_F(Wallet, InvitationsPageOnAndTheBannerOpensTheInviteCard)
{
    open("/ondrel_invite");
    ASSERT_TRUE(sees("邀请有礼") && sees("邀请记录"));
    ASSERT_TRUE(sees("57") && sees("100"));
    ASSERT_TRUE(sees("王子涵"));
    EXPECT_TRUE(isShown("黄金会员"));
    server.faults().fail("/user/myTeam", "网络繁忙", 500, 1);
    scrollUntil("邀请记录列表", [&] { return pagesAsked("/user/myTeam").size() == 2; });
    scrollUntil("邀请记录列表", [] { return isShown(EndOfList::text); });
    EXPECT_EQ(pagesAsked("/user/myTeam"), QList<qint64>({1, 2, 2, 3}));

    // The list mixes kinds of items: one of kind 0 ahead of the 57 invitees and one of kind 3
    // after them, which makes 59 in all.
    QStringList expected{"#0"};
    for (int index = 0; index < 57; ++index)
        expected.append(QString::number(me * 100 + index));
    expected.append("#3");
    // An invitee is named by its key, any other item by "#" and its place among the variant's
    // types. Reordering those types changes the expected "#0" and "#3".
    const auto keyOf = [](const InvitePage::Item& item) {
        const auto* invitee = std::get_if<InvitePage::Invitee>(&item);
        return invitee ? invitee->key : QString("#%1").arg(item.index());
    };
    EXPECT_EQ(keysOf<InvitePage::Item>("邀请记录列表", keyOf), expected);

    // Back at the top, the banner's button opens the invite-code card.
    WAIT_FOR((wheel(find("邀请记录列表").area.center(), 30), isShown("打开邀请码")));
    click("打开邀请码");
    WAIT_FOR(location() == "/ondrel_invite_code");
}

TEST_F(Wallet, BillsAndInvitationsOutlastARestartOfTheServer)
{
    server.state<devserver::Wallets>().bills[me] = variedBills(nowMs());
    server.keepIn(homeDir() + "/devserver.json");
    // The two services are called directly, without opening a page, but they still need a
    // signed-in client.
    launchSignedIn(narrowWindow);
    const Json bills = await(MoneyApiService::pageBills(3));
    const Json team = await(InviteApiService::fetchMyTeam(2));
    // At 20 rows a page, 47 bills leave 7 on the third. These checks come first, since two empty
    // answers would also be equal after the restart.
    ASSERT_EQ(bills["records"].items().size(), 7);
    ASSERT_EQ(teamPageOf(team).records.size(), 20);
    restartDevserver(server);
    // Whole answers are compared, so each field and the order of the records must survive the
    // restart.
    EXPECT_EQ(await(MoneyApiService::pageBills(3)), bills);
    EXPECT_EQ(await(InviteApiService::fetchMyTeam(2)), team);
}

TEST_F(Wallet, InvitationsWithoutRecordsShowTheEmptyStateUnderThePictures)
{
    server.faults().answer("/user/myTeam", QJsonObject{{"records", QJsonArray{}}, {"total", 0}});
    open("/ondrel_invite");
    ASSERT_TRUE(sees("暂无邀请记录") && sees("邀请记录"));
}

TEST_F(Wallet, AFailedFirstLoadOfInvitationsShowsTheEmptyStateUnderThePictures)
{
    server.faults().fail("/user/myTeam", "网络繁忙", 500, 1);
    open("/ondrel_invite");
    ASSERT_TRUE(sees("暂无邀请记录") && sees("网络繁忙"));
    // Only the records give way to the empty state; the heading and the banner's button stay
    // usable after a failure.
    EXPECT_TRUE(isShown("邀请记录") && isShown("打开邀请码"));
    // No text of its own is drawn over the banner.
    EXPECT_FALSE(isShown("立即邀请"));
    // The pull starts on the empty text itself, which therefore has to pass the drag on to the
    // list.
    drag(find("暂无邀请记录").area.center(), {0, 200});
    ASSERT_TRUE(sees("王子涵"));
    EXPECT_FALSE(isShown("暂无邀请记录"));
}

TEST_F(Wallet, ATapOnTheCustomFieldAlwaysChoosesItAndALongAmountIsShownWhole)
{
    open("/recharge");
    ASSERT_TRUE(sees("确认充值 ¥60"));
    // This first visit only fills the kept packages, so that the next one can be used while its
    // own request waits.
    routerProvider().navigator()->pop();
    WAIT_FOR(location() != "/recharge");
    // The kept packages show at once; the field keeps its focus when the page's own list comes and chooses the first.
    server.faults().stall("/wallet/recharge/package/list", 1);
    routerProvider().push("/recharge");
    WAIT_FOR(server.faults().stalledCount("/wallet/recharge/package/list") == 1);
    click("请输入3000-20000的充值金额");
    type("3000");
    ASSERT_TRUE(sees("确认充值 ¥3000"));
    server.faults().release("/wallet/recharge/package/list");
    // The arriving list chooses its first package, so the button goes back to 60 although 3000 is
    // still in the field.
    ASSERT_TRUE(sees("确认充值 ¥60"));
    // The field already has the focus, so the choice must follow from the tap itself and not from
    // a change of focus.
    click("请输入3000-20000的充值金额");
    ASSERT_TRUE(sees("确认充值 ¥3000"));

    // The digits join the 3000 already typed and make a number no 64-bit integer can hold. The
    // button must show it in full, and the range check must refuse it without an overflow turning
    // it into an allowed amount.
    type("99999999999999999999");
    ASSERT_TRUE(sees("确认充值 ¥300099999999999999999999"));
    click("确认充值 ¥300099999999999999999999");
    ASSERT_TRUE(sees("自定义充值金额范围为 3000 - 20000"));
    EXPECT_EQ(server.requestCount("/message/send"), 0);
}

} // namespace
} // namespace ondrel::test
