/*
 * Photographs the detail pages of red packets and transfers and the two history pages, in states
 * from loading to empty. The tests find a packet or transfer by its remark in the development
 * server's books and pass the id to the page as route arguments. A loading picture needs a fixed
 * order: stall the request, open the page, wait until the request is held, take the picture,
 * release.
 */
#include "devserver/money_book.h"
#include "shots/shots.h"

namespace ondrel::test {

namespace {

/// The demonstration's money of `me` as the books hold it.
QString packetIdOf(devserver::Server& server, const QString& remark)
{
    // The first match in the container's order wins, so a remark should belong to one packet only.
    // A null string means that none matched.
    for (const auto& [id, packet] : server.state<devserver::MoneyBook>().packets())
        if (packet.remark == remark)
            return QString::number(id);
    return {};
}

QString transferIdOf(devserver::Server& server, const QString& remark)
{
    for (const auto& [id, transfer] : server.state<devserver::MoneyBook>().transfers())
        if (transfer.remark == remark)
            return QString::number(id);
    return {};
}

} // namespace

TEST_P(Shots, MoneyPacketDetail)
{
    launchSignedIn(GetParam());
    const QString spent = packetIdOf(server, "周五奶茶");
    // Set before the page opens, as the answer could otherwise arrive before the loading picture
    // is taken.
    server.faults().stall("/redPacket/" + spent, 1);
    routerProvider().push("/red_packet_detail", QJsonObject{{"id", spent}, {"kind", 2}, {"remark", "周五奶茶"}});
    // A held request proves that the page has asked and is now waiting.
    WAIT_FOR(server.faults().stalledCount() == 1);
    shot("money-packet-detail-loading");
    server.faults().release();
    ASSERT_TRUE(sees("3 个红包共 3.00 元，已被领完") && sees("手气最佳"));
    shot("money-packet-detail-exhausted");
    routerProvider().push("/red_packet_detail", QJsonObject{{"id", packetIdOf(server, "愿赌服输")}});
    ASSERT_TRUE(sees("已存入钱包零钱"));
    shot("money-packet-detail-claimed");
    // An array carries no id, which leads the page to its failure text.
    routerProvider().push("/red_packet_detail", QJsonArray{});
    ASSERT_TRUE(sees("红包信息获取失败"));
    shot("money-packet-detail-missing");
}

TEST_P(Shots, MoneyTransferDetail)
{
    launchSignedIn(GetParam());
    routerProvider().push("/transfer_detail", QJsonObject{{"id", transferIdOf(server, "电影票钱")}});
    ASSERT_TRUE(sees("确认收款") && sees("待确认收款"));
    shot("money-transfer-detail-pending");
    routerProvider().push("/transfer_detail", QJsonObject{{"id", transferIdOf(server, "球衣钱")}});
    ASSERT_TRUE(sees("对方已收钱") && sees("收款时间"));
    shot("money-transfer-detail-claimed");
}

TEST_P(Shots, MoneyHistories)
{
    launchSignedIn(GetParam());
    server.faults().stall("/redPacket/received", 1);
    routerProvider().push("/red_packet_history");
    WAIT_FOR(server.faults().stalledCount() == 1);
    shot("money-packet-history-loading");
    server.faults().release();
    ASSERT_TRUE(sees("收到红包 20 个"));
    shot("money-packet-history");
    click("发出的红包");
    ASSERT_TRUE(sees("发出红包 20 个"));
    shot("money-packet-history-sent");
    routerProvider().push("/transfer_history");
    ASSERT_TRUE(sees("收到转账 20 笔"));
    shot("money-transfer-history");
    // Replaces the sent list with an empty one. The history is then opened again, so that a new
    // page asks and gets this answer.
    server.faults().answer("/transfer/sent", QJsonObject{{"records", QJsonArray{}}});
    routerProvider().push("/transfer_history");
    click("发出的转账");
    ASSERT_TRUE(sees("暂无转账记录"));
    shot("money-transfer-history-empty");
}

} // namespace ondrel::test
