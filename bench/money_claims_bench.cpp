/*
 * Measures two places where red packets could hold up the window: paging through a very long list
 * of claims, and claiming a packet while the server asks for patience. Both tests script the
 * development server's answers before signing in, and start the meter after the window has
 * settled. The first drives the detail page with the wheel until all claims are loaded; the second
 * calls the claim service directly and checks how many requests it made.
 */
#include "features/red_packet/red_packet_detail_page.h"
#include "report.h"
#include "services/money/red_packet_api_service.h"
#include "shared/kit/list_view.h"
#include "stall_meter.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

class MoneyClaims : public WorldTest {};

TEST_F(MoneyClaims, PageThroughThousandsOfClaims)
{
    const int many = sized(5'000, 300);
    constexpr int pageSize = 30;
    // The best claim, c77, is not in the first page of 30 but in the third, which holds c60 to
    // c89.
    const QJsonObject packet{{"id", "p1"},          {"kind", 2},           {"totalAmount", "10000.00"},
                             {"totalCount", many},  {"remainingCount", 0}, {"status", "EXHAUSTED"},
                             {"bestClaimId", "c77"}};
    // One handler answers for the packet and for its claims, told apart by the end of the path. It
    // holds references to the locals above, which must outlive the requests.
    server.faults().script("/redPacket/p1", [&](const devserver::Request& request) {
        if (!request.path.endsWith("/claims"))
            return devserver::Response::ok(packet);
        // A request without a cursor starts at claim 0.
        const int from = request.query["cursor"].text("0").toInt();
        QJsonArray records;
        for (int n = from; n < std::min(many, from + pageSize); ++n)
            records.append(QJsonObject{{"id", QString("c%1").arg(n)},
                                       {"userId", QString::number(50'000 + n)},
                                       {"nickName", QString("领取者%1").arg(n)},
                                       {"amount", "2.00"},
                                       {"claimedAt", "2024-03-05T08:07:00"}});
        // With 5,000 claims, the page from 4,980 holds 20 records, and its next would be 5,010, so
        // the cursor sent is "0", which marks the end. With 300, the page from 270 is full and
        // ends the same way.
        const int next = from + pageSize;
        return devserver::Response::ok(
            QJsonObject{{"records", records}, {"nextCursor", next < many ? QString::number(next) : "0"}});
    });
    launchSynced(narrowWindow);
    routerProvider().push("/red_packet_detail", QJsonObject{{"id", "p1"}});
    using Claims = ItemList<RedPacketDetailPage::Item>;
    // Looked up afresh at each use, and null while the page has no list yet.
    const auto list = [] { return descendantsOf<Claims>(mainWindow()).value(0); };
    // The list holds one row besides the claims, so more than 30 rows means that the first page
    // has arrived.
    WAIT_FOR(list() && list()->items().size() > pageSize);
    settle();

    // Each turn of the wheel near the end asks for the next page, which joins the rows already painted.
    const StallMeter meter;
    const QPoint place = list()->viewport()->mapTo(mainWindow(), list()->viewport()->rect().center());
    // The condition turns the wheel each time it is evaluated, then compares the size, so waiting
    // is itself what scrolls on to further pages.
    WAIT_FOR((wheel(place, -8), list()->items().size() == many + 1));
    report({"money_claims_paging", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms over %d claims", meter.longestMs(), many)});
}

TEST_F(MoneyClaims, ContentionIsWaitedOut)
{
    // Other members claim at the same moment: the service asks twice to try again, then pays.
    const QString claim = "/redPacket/p2/claim";
    int asked = 0;
    server.faults().script(claim, [&](const devserver::Request&) {
        // Requests 1 and 2 are refused and the third is paid, which is why exactly three are
        // expected below.
        if (++asked <= 2)
            return devserver::Response::refusal(4606, "红包处理中");
        return devserver::Response::ok(QJsonObject{{"id", "c1"},
                                                   {"userId", QString::number(me)},
                                                   {"nickName", "我"},
                                                   {"amount", "2.00"},
                                                   {"claimedAt", "2024-03-05T08:07:00"}});
    });
    launchSynced(narrowWindow);
    settle();
    const StallMeter meter;
    // Awaited under the running meter, so a retry delay that blocked the thread would show up as a
    // stall.
    EXPECT_TRUE(await(RedPacketApiService::claimRedPacket("p2")).has_value());
    EXPECT_EQ(server.requestCount(claim), 3);
    report({"money_claim_contention", meter.longestMs() / frameMs, 3, "frames",
            QString::asprintf("%.1f ms over two refusals", meter.longestMs())});
}

} // namespace
} // namespace ondrel::test
