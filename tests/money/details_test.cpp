#include "core/database/app_database.h"
#include "devserver/money_book.h"
#include "devserver/wallets.h"
#include "features/red_packet/red_packet_detail_page.h"
#include "services/money/fund_status_manager.h"
#include "shared/kit/list_view.h"
#include "shared/theme/theme.h"
#include "support/world_test.h"

#include <QScrollBar>
#include <QSemaphore>
#include <QUuid>

namespace ondrel::test {

namespace {

using devserver::UserId;
using Claims = ItemList<RedPacketDetailPage::Item>;

QString requestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

/// Keeps the store's thread busy until released, so that whatever waits for the store waits.
class StoreHold {
public:
    StoreHold()
    {
        db().write([gate = m_gate](Db&) { gate->acquire(); });
    }
    ~StoreHold() { release(); }
    Q_DISABLE_COPY_MOVE(StoreHold)

    void release()
    {
        if (!std::exchange(m_released, true))
            m_gate->release();
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};

class MoneyDetail : public WorldTest {
protected:
    devserver::MoneyBook& book() { return server.state<devserver::MoneyBook>(); }

    QString sendPacket(UserId sender, int scene, qint64 target, int kind, const QString& amount, int count,
                       const QString& remark = "恭喜发财")
    {
        server.state<devserver::Wallets>().change(server, sender, 100'000);
        const QJsonObject param{{"requestId", requestId()},
                                {"scene", scene},
                                {"targetId", QString::number(target)},
                                {"kind", kind},
                                {"amount", amount},
                                {"count", count},
                                {"remark", remark}};
        return QString::number(book().sendRedPacket(sender, Json(param)).id);
    }

    QString sendTransfer(UserId sender, UserId receiver, const QString& amount, const QString& remark)
    {
        server.state<devserver::Wallets>().change(server, sender, 100'000);
        const QJsonObject param{{"requestId", requestId()},
                                {"scene", 1},
                                {"receiverId", QString::number(receiver)},
                                {"amount", amount},
                                {"remark", remark}};
        return QString::number(book().sendTransfer(sender, Json(param)).id);
    }

    /// The rows of the claims list, and where to turn the wheel over it.
    static Claims* claimsList() { return descendantsOf<Claims>(mainWindow()).value(0); }
    static QPoint overClaims()
    {
        QWidget* viewport = claimsList()->viewport();
        return viewport->mapTo(mainWindow(), viewport->rect().center());
    }
    static QStringList claimIds()
    {
        QStringList ids;
        for (const auto& item : claimsList()->items())
            if (const auto* claim = std::get_if<RedPacketClaim>(&item))
                ids.append(claim->id);
        return ids;
    }

    QStringList claimCursors(const QString& packetId) const
    {
        return valuesOf(server.requests("/redPacket/" + packetId + "/claims"),
                        [](const devserver::Request& request) { return request.query["cursor"].text("none"); });
    }

    void openTransfer(const QString& id)
    {
        routerProvider().push("/transfer_detail", QJsonObject{{"id", id}});
        ASSERT_TRUE(sees("转账单号") && sees(id));
    }

    int receipts(const QString& sessionId) { return int(contents(sessionId).filter("isReceipt").size()); }

    /// How far down the open packet's page the red band reaches, in a column clear of the card's pieces and of the
    /// band's rounded corners.
    static int bandBottom()
    {
        auto* page = descendantsOf<RedPacketDetailPage>(mainWindow()).value(0);
        const QImage look = page->grab().toImage();
        const auto isRed = [&](int y) {
            const QColor color = look.pixelColor(QPoint(60, y) * look.devicePixelRatio());
            return color.red() > 150 && color.green() < 120;
        };
        int y = 0;
        while (y < page->height() && isRed(y))
            ++y;
        return y;
    }

    /// Whether a packet's page still shows the spinner of its first load.
    static bool spinning()
    {
        return std::ranges::any_of(descendantsOf<Claims>(mainWindow()), [](const Claims* list) {
            return list->isVisible() && std::ranges::any_of(list->items(), [](const auto& item) {
                       return std::holds_alternative<RedPacketDetailPage::Loading>(item);
                   });
        });
    }
};

TEST_F(MoneyDetail, ALuckyPacketPagesItsClaimsToCursorZeroAndARefreshDropsTheOlderPage)
{
    QList<UserId> crowd;
    for (int index = 0; index < 75; ++index)
        crowd.append(
            server.accounts().add({.password = "x", .profile = {{"nickName", QString("路人%1").arg(index)}}}).id);
    const qint64 group = world.createGroup("抢红包", me, crowd).id;
    const QString id = sendPacket(crowd.first(), 2, group, 2, "100.00", 75, "大家拿好");
    for (const UserId claimer : crowd)
        book().claimRedPacket(claimer, id.toLongLong());
    launchSynced();

    routerProvider().push("/red_packet_detail", QJsonObject{{"id", id}});
    ASSERT_TRUE(sees("75 个红包共 100.00 元，已被领完") && sees("发出的拼手气红包") && sees("大家拿好"));
    WAIT_FOR(claimIds().size() == 30);
    EXPECT_FALSE(isShown("已存入钱包零钱"));
    EXPECT_TRUE(FundStatusManager::instance().isRedPacketClaimed(id)) << "spent for the user, though not claimed";

    // The second page is held while the list is pulled down: its late answer must not join the new first page.
    const QString claimsPath = "/redPacket/" + id + "/claims";
    server.faults().stall(claimsPath, 1);
    WAIT_FOR((wheel(overClaims(), -4), server.faults().stalledCount(claimsPath) == 1));
    WAIT_FOR((wheel(overClaims(), 30), claimsList()->verticalScrollBar()->value() == 0));
    drag(overClaims(), {0, 200});
    WAIT_FOR(claimCursors(id).count("none") == 2);
    WAIT_FOR(claimIds().size() == 30);
    server.faults().release();

    WAIT_FOR((wheel(overClaims(), -4), claimIds().size() >= 75));
    QStringList ids = claimIds();
    EXPECT_EQ(ids.size(), 75);
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 75);
    EXPECT_FALSE(claimCursors(id).contains("0")) << "the cursor 0 ends the list";

    // The best share shows its mark, and no other row does.
    const auto& claims = book().packets().at(id.toLongLong()).claims;
    const auto best = std::ranges::max_element(claims, {}, &devserver::MoneyBook::Claim::cents);
    claimsList()->scrollToRow(int(best - claims.begin()) + 1);
    ASSERT_TRUE(sees("手气最佳"));
    EXPECT_EQ(findAll("手气最佳").size(), 1);
}

TEST_F(MoneyDetail, AClaimedPacketShowsTheShareAndItsHistoryPagesByTwenty)
{
    QString last;
    for (int day = 0; day < 40; ++day) {
        last = sendPacket(peer, 1, me, 1, QString("%1.00").arg(day + 1), 1, "早安");
        book().claimRedPacket(me, last.toLongLong());
    }
    const qint64 group = world.createGroup("红包群", peer, {me}).id;
    sendPacket(me, 2, group, 2, "8.80", 2, "晚安");
    launchSynced();

    // The route carries the id alone; the service's packet brings the share, and the band keeps its height.
    routerProvider().push("/red_packet_detail", QJsonObject{{"id", last}});
    ASSERT_TRUE(sees("发出的红包") && sees("40.00") && sees("已存入钱包零钱") && sees("1 个红包共 40.00 元，已被领完"));
    EXPECT_EQ(bandBottom(), 180);
    fontSizeScaleProvider().set(1.4);
    EXPECT_EQ(bandBottom(), 180) << "whatever the font";
    ASSERT_TRUE(sees("早安"));
    fontSizeScaleProvider().set(1.0);

    click("红包记录");
    ASSERT_TRUE(sees("我的红包记录") && sees("收到红包 20 个") && sees("+40.00 元"));
    const QPoint middle = find("收到的红包列表").area.center();
    const auto received = [this](const QString& cursor) {
        return std::ranges::count_if(server.requests("/redPacket/received"), [&](const devserver::Request& request) {
            return request.query["cursor"].text("none") == cursor;
        });
    };
    // A pull while the second page loads does nothing: that page still joins the first.
    server.faults().stall("/redPacket/received", 1);
    WAIT_FOR((wheel(middle, -6), server.faults().stalledCount("/redPacket/received") == 1));
    const auto* scroller = qobject_cast<QAbstractScrollArea*>(find("收到的红包列表").widget);
    ASSERT_TRUE(scroller);
    WAIT_FOR((wheel(middle, 30), scroller->verticalScrollBar()->value() == 0));
    drag(middle, {0, 200});
    server.faults().release();
    ASSERT_TRUE(sees("收到红包 40 个"));
    EXPECT_EQ(received("none"), 1);

    // The cursor "0" is asked once more and brings nothing, and then paging has ended: a turn past the end asks
    // nothing. A refresh of the other tab is asked after the turn, so once it shows a packet sent meanwhile, a load
    // that the turn began would have been asked too.
    int sent = 1;
    const auto refreshSent = [&] {
        sendPacket(me, 2, group, 1, "1.00", 1);
        settle();
        drag(find("发出的红包列表").area.center(), {0, 200});
        return sees(QString("发出红包 %1 个").arg(++sent));
    };
    WAIT_FOR((wheel(middle, -6), received("0") == 1));
    click("发出的红包");
    ASSERT_TRUE(sees("发出红包 1 个") && sees("拼手气红包") && sees("-8.80 元") && sees("可领取"));
    ASSERT_TRUE(refreshSent());
    click("收到的红包");
    wheel(middle, -6);
    click("发出的红包");
    ASSERT_TRUE(refreshSent());
    EXPECT_EQ(server.requestCount("/redPacket/received"), 3);
    click("拼手气红包");
    ASSERT_TRUE(sees("发出的拼手气红包") && sees("已领取 0/2 个"));
}

TEST_F(MoneyDetail, AFailedOpeningKeepsTheRoutesPacketAndStopsLoading)
{
    launchSynced();
    const QString id = sendPacket(peer, 2, world.createGroup("红包群", peer, {me}).id, 1, "6.00", 3, "早安");
    server.faults().fail("/redPacket/" + id, "服务器开小差了", 500, 1);
    // A failed request, and an id that forms no path.
    for (const QString& packetId : {id, QString("..")}) {
        SCOPED_TRACE(packetId.toStdString());
        routerProvider().push("/red_packet_detail", QJsonObject{{"id", packetId},
                                                                {"remark", "路由的红包 " + packetId},
                                                                {"status", "AVAILABLE"},
                                                                {"totalCount", 3},
                                                                {"remainingCount", 1}});
        ASSERT_TRUE(sees("路由的红包 " + packetId) && sees("已领取 2/3 个"));
        WAIT_FOR(!spinning());
        EXPECT_TRUE(isShown("路由的红包 " + packetId));
    }
    EXPECT_TRUE(server.requests("/redPacket/" + id + "/claims").isEmpty()) << "the load stops at the detail";
}

TEST_F(MoneyDetail, EmptyHistoriesSaySo)
{
    launchSynced();
    routerProvider().push("/red_packet_history");
    ASSERT_TRUE(sees("暂无收到红包记录") && sees("收到红包 0 个"));
    click("发出的红包");
    ASSERT_TRUE(sees("暂无发出红包记录"));
    routerProvider().push("/transfer_history");
    ASSERT_TRUE(sees("暂无转账记录") && sees("收到转账 0 笔"));
}

TEST_F(MoneyDetail, ThePayeeConfirmsOnceIntoOneReceiptAndThePayerOnlyWaits)
{
    launchSynced();
    const QString id = sendTransfer(peer, me, "52.00", "电影票钱");
    WAIT_FOR(contents(chat).join(' ').contains(id));
    const int balanceFetches = server.requestCount("/wallet/account");
    openTransfer(id);
    ASSERT_TRUE(sees("待确认收款") && sees("¥52.00") && sees("电影票钱") && sees("1天内未确认收款将退还给对方"));
    EXPECT_FALSE(isShown("收款时间"));

    // A refusal leaves the button to try again.
    server.faults().fail("/transfer/" + id + "/claim", "系统繁忙", 500, 1);
    click("确认收款");
    ASSERT_TRUE(sees("确认收款失败: 系统繁忙"));
    WAIT_FOR(find("确认收款").widget && find("确认收款").widget->isEnabled());
    EXPECT_FALSE(FundStatusManager::instance().isTransferClaimed(id));

    click("确认收款");
    ASSERT_TRUE(sees("收款成功") && sees("已收钱") && sees("收款时间"));
    EXPECT_FALSE(isShown("确认收款"));
    EXPECT_EQ(server.requestCount("/transfer/" + id + "/claim"), 2);
    EXPECT_TRUE(FundStatusManager::instance().isTransferClaimed(id));
    WAIT_FOR(server.requestCount("/wallet/account") > balanceFetches);
    // The service's event arrives too, and the chat keeps one receipt, sent by the payee to the payer.
    WAIT_FOR(receipts(chat) == 1);
    const QList<MessageEntity> rows = messages(chat);
    const auto receipt =
        std::ranges::find_if(rows, [](const MessageEntity& row) { return row.messageId.startsWith(u"receipt_"); });
    ASSERT_NE(receipt, rows.end());
    EXPECT_EQ(receipt->messageId, "receipt_" + id);
    EXPECT_EQ(receipt->sendId, QString::number(me));
    EXPECT_EQ(receipt->recvId, QString::number(peer));
    EXPECT_EQ(Json::parse(receipt->content)["amount"].text(), "52.00");

    const QString mine = sendTransfer(me, peer, "9.90", "");
    openTransfer(mine);
    ASSERT_TRUE(sees("待对方确认收款") && sees("¥9.90"));
    EXPECT_FALSE(isShown("确认收款"));
}

TEST_F(MoneyDetail, AConfirmationFinishesAfterItsPageClosesAndALateRefreshIsIgnored)
{
    launchSynced();
    const QString id = sendTransfer(peer, me, "12.00", "房租");
    WAIT_FOR(contents(chat).join(' ').contains(id));

    // Closed while the claim runs: the mark, the receipt, the balance and the toast all follow.
    const QString claimPath = "/transfer/" + id + "/claim";
    server.faults().stall(claimPath, 1);
    openTransfer(id);
    ASSERT_TRUE(sees("待确认收款"));
    const int balanceFetches = server.requestCount("/wallet/account");
    click("确认收款");
    WAIT_FOR(server.faults().stalledCount(claimPath) == 1);
    routerProvider().pop();
    ASSERT_TRUE(seesNo("转账单号"));
    server.faults().release();
    ASSERT_TRUE(sees("收款成功"));
    WAIT_FOR(receipts(chat) == 1 && FundStatusManager::instance().isTransferClaimed(id));
    WAIT_FOR(server.requestCount("/wallet/account") > balanceFetches);

    // The opening's refresh, held until after a claim, would put the button back.
    const QString other = sendTransfer(peer, me, "3.00", "奶茶");
    WAIT_FOR(contents(chat).join(' ').contains(other));
    const QString detailPath = "/transfer/" + other;
    bool staleServed = false;
    server.faults().alter(detailPath, [&](const devserver::Request& request, devserver::Response answer) {
        if (request.method != "GET" || staleServed)
            return answer;
        QJsonObject envelope = Json::parse(answer.body).object();
        QJsonObject data = envelope["data"].toObject();
        data["status"] = "PENDING";
        data.remove("claimedAt");
        envelope["data"] = data;
        staleServed = true;
        return devserver::Response::json(Json(envelope));
    });
    server.faults().stall(detailPath, 1);
    routerProvider().push("/transfer_detail", QJsonObject{{"id", other}, {"receiverId", QString::number(me)}});
    ASSERT_TRUE(sees("确认收款") && seesNo("收款成功"));
    WAIT_FOR(server.faults().stalledCount(detailPath) == 1);
    // The accepted claim shows at once, while its receipt still waits for the store, and from then on counts.
    StoreHold store;
    click("确认收款");
    ASSERT_TRUE(sees("已收钱"));
    EXPECT_FALSE(isShown("收款成功"));
    server.faults().release();
    WAIT_FOR(staleServed);
    // A page opened after the stale answer went out asks again, and takes its own answer only after that one: the
    // first page, shown again, has kept its claim.
    routerProvider().push("/transfer_detail", QJsonObject{{"id", other}, {"receiverId", QString::number(me)}});
    ASSERT_TRUE(sees("已收钱"));
    routerProvider().pop();
    settle();
    EXPECT_TRUE(isShown("已收钱"));
    EXPECT_FALSE(isShown("待确认收款"));
    store.release();
    ASSERT_TRUE(sees("收款成功"));
    EXPECT_TRUE(isShown("已收钱"));
}

TEST_F(MoneyDetail, ADetailRouteWithoutItsRecordSaysSo)
{
    launchSynced(narrowWindow);
    routerProvider().push("/red_packet_detail", QJsonArray{"no packet"});
    ASSERT_TRUE(sees("红包信息获取失败"));
    routerProvider().push("/transfer_detail");
    ASSERT_TRUE(sees("转账信息获取失败"));
}

} // namespace

} // namespace ondrel::test
