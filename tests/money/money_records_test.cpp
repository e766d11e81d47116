/*
 * Pins down how money records are read from JSON, written back and exchanged with the service. The
 * plain tests feed odd or missing keys to the records and check the defaults that come out. The
 * fixture tests sign in, plant answers or failures for single paths on the test server, await the
 * API calls, and then read the result together with the requests the server recorded. Request
 * counts matter as much as results, since they show which failures are retried and which ids never
 * leave the client.
 */
#include "core/network/api_exception.h"
#include "services/money/money_records.h"
#include "services/money/red_packet_api_service.h"
#include "services/money/transfer_api_service.h"
#include "support/world_test.h"

namespace ondrel::test {
namespace {

TEST(MoneyRecords, ReadEveryKeyByItsRuleAndNeverFail)
{
    // An empty object still yields a usable record: one share, nothing remaining, a 200.00 share
    // limit and the stock greeting. A missing claim stays absent instead of becoming an empty one.
    const RedPacketDetail empty = RedPacketDetail::fromJson(QJsonObject{});
    EXPECT_EQ(empty.scene, 1);
    EXPECT_EQ(empty.totalCount, 1);
    EXPECT_EQ(empty.remainingCount, 0);
    EXPECT_EQ(empty.totalAmount, "0.00");
    EXPECT_EQ(empty.maxShareAmount, "200.00");
    EXPECT_EQ(empty.remark, "恭喜发财，大吉大利");
    EXPECT_EQ(empty.status, RedPacketStatus::available);
    EXPECT_FALSE(empty.myClaim);
    EXPECT_FALSE(empty.canClaim);

    // Whole numbers are accepted as text, so "5" gives 5, but 2.5 and "2.0" are not rounded and
    // end as 0 and 1. Flags need a real boolean, status ignores case, and a numeric amount becomes
    // text without padding, 12.5 giving "12.5".
    const RedPacketDetail odd = RedPacketDetail::fromJson(QJsonObject{{"remark", ""},
                                                                      {"totalCount", "5"},
                                                                      {"remainingCount", 2.5},
                                                                      {"kind", "2.0"},
                                                                      {"canClaim", "true"},
                                                                      {"status", "exhausted"},
                                                                      {"myClaim", "text"},
                                                                      {"totalAmount", 12.5}});
    EXPECT_EQ(odd.remark, "");
    EXPECT_EQ(odd.totalCount, 5);
    EXPECT_EQ(odd.remainingCount, 0);
    EXPECT_EQ(odd.kind, 1);
    EXPECT_FALSE(odd.canClaim);
    EXPECT_EQ(odd.status, RedPacketStatus::exhausted);
    EXPECT_FALSE(odd.myClaim);
    EXPECT_EQ(odd.totalAmount, "12.5");
    // A null remark counts as missing and brings the greeting back, whereas the empty text above
    // was kept as sent.
    EXPECT_EQ(RedPacketDetail::fromJson(QJsonObject{{"remark", QJsonValue()}}).remark, "恭喜发财，大吉大利");

    // The copy replaces the remaining count, the status and the claim flag but keeps the id.
    // Writing uses the upper-case status name and drops the absent claim, and the result can be
    // read back.
    const RedPacketDetail spent = RedPacketDetail::fromJson(QJsonObject{{"id", "p"}, {"canClaim", true}})
                                      .copyWith(0, RedPacketStatus::exhausted, false);
    EXPECT_EQ(spent.toJson()["status"], "EXHAUSTED");
    EXPECT_FALSE(spent.toJson().contains("myClaim"));
    EXPECT_EQ(RedPacketDetail::fromJson(spent.toJson()).id, "p");

    for (const auto& [text, status] : {std::pair{"claimed", TransferStatus::claimed},
                                       {"Expired", TransferStatus::expired},
                                       {"", TransferStatus::pending},
                                       {"other", TransferStatus::pending}})
        EXPECT_EQ(transferStatusOf(text), status) << text;
}

TEST(MoneyRecords, MessageContentsAreClaimedByTheirOwnRule)
{
    // Unlike the record's status, the message's status is compared with exact case: "CLAIMED"
    // counts, "claimed" does not. The flag must be a true boolean, not the text "true".
    for (const auto& [content, claimed] : {std::pair<QJsonObject, bool>{{{"status", "EXHAUSTED"}}, true},
                                           {{{"status", "CLAIMED"}}, true},
                                           {{{"status", "claimed"}}, false},
                                           {{{"isClaimed", true}}, true},
                                           {{{"isClaimed", "true"}}, false}})
        EXPECT_EQ(RedPacketMessageContent::fromJson(content).isClaimed, claimed)
            << Json(content).encode().toStdString();
    EXPECT_TRUE(TransferMessageContent::fromJson(QJsonObject{{"isReceipt", true}}).isClaimed);

    // Parsing gives nothing unless the text holds a JSON object; valid JSON such as [1] or 3 is
    // refused like plain garbage.
    for (const char* text : {"", "  ", "[1]", "not json", "3"}) {
        EXPECT_FALSE(RedPacketMessageContent::tryParse(text)) << text;
        EXPECT_FALSE(TransferMessageContent::tryParse(text)) << text;
    }
    const auto content = RedPacketMessageContent::tryParse(R"({"packetId":"p1"})");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->toJson(),
              (QJsonObject{{"packetId", "p1"}, {"kind", 1}, {"remark", "恭喜发财，大吉大利"}, {"expiresAt", ""}}));
}

TEST(MoneyRecords, SendBodiesLeaveOutWhatIsEmpty)
{
    // An empty cover is left out of the body, while a blank remark is replaced by the greeting and
    // a filled one is trimmed.
    const QJsonObject packet = RedPacketSendParam{.requestId = "r", .coverId = "", .remark = "  "}.toJson();
    EXPECT_FALSE(packet.contains("coverId"));
    EXPECT_EQ(packet["remark"], "恭喜发财，大吉大利");
    EXPECT_EQ((RedPacketSendParam{.coverId = "c", .remark = " 新年好 "}.toJson()["remark"]), "新年好");

    // A group id is sent only when the scene is 2 and the id is not empty. The remark passes
    // untouched here, spaces included.
    EXPECT_FALSE((TransferSendParam{.scene = 1, .groupId = "g"}.toJson().contains("groupId")));
    EXPECT_FALSE((TransferSendParam{.scene = 2, .groupId = ""}.toJson().contains("groupId")));
    EXPECT_EQ((TransferSendParam{.scene = 2, .groupId = "g", .remark = " x "}.toJson()["remark"]), " x ");
}

class MoneyServices : public WorldTest {};

TEST_F(MoneyServices, PagesRecordsAndCursorsAreReadLeniently)
{
    launchSignedIn();
    // The 3 between the two objects is skipped rather than failing the page, and the numeric
    // cursor 120 is handed on as text.
    server.faults().answer(
        "/redPacket/p1/claims",
        QJsonObject{{"data", QJsonObject{{"records", QJsonArray{QJsonObject{{"id", "a"}}, 3, QJsonObject{{"id", "b"}}}},
                                         {"nextCursor", 120}}}});
    const auto page = await(RedPacketApiService::getClaimsList("p1", "0"));
    EXPECT_EQ(page.records.size(), 2);
    EXPECT_EQ(page.nextCursor, "120");
    // For claims the start cursor "0" is left out of the query; the list of sent packets below
    // does send it.
    EXPECT_FALSE(server.lastRequest("/redPacket/p1/claims").query.contains("cursor"));
    EXPECT_EQ(server.lastRequest("/redPacket/p1/claims").query["limit"].text(), "30");

    server.faults().answer("/redPacket/sent", QJsonArray{});
    EXPECT_TRUE(await(RedPacketApiService::getSentList("0")).records.isEmpty());
    EXPECT_EQ(server.lastRequest("/redPacket/sent").query["cursor"].text(), "0");
    // A failed list request ends as an empty page, so the caller sees no exception.
    server.faults().fail("/transfer/received");
    EXPECT_TRUE(await(TransferApiService::getReceivedList()).records.isEmpty());

    // An array where one object is expected gives no detail at all.
    server.faults().answer("/transfer/t1", QJsonArray{});
    EXPECT_FALSE(await(TransferApiService::getDetail("t1")));
    server.faults().fail("/redPacket/config");
    EXPECT_EQ(await(RedPacketApiService::getConfig()).maxCount, 5000);

    // An id from a message cannot lead elsewhere.
    const int before = server.requestCount();
    // These ids would change the path itself, so the call throws before a request is made, as the
    // unchanged count shows.
    for (const char* id : {"", ".", ".."})
        EXPECT_THROW(await(RedPacketApiService::getDetail(id)), std::exception) << id;
    EXPECT_EQ(server.requestCount(), before);
    // A slash inside an id is percent-encoded and so stays within one path segment.
    server.faults().answer("/redPacket/a%2Fb", QJsonObject{{"id", "a/b"}});
    EXPECT_EQ(await(RedPacketApiService::getDetail("a/b"))->id, "a/b");
}

TEST_F(MoneyServices, ClaimsAreTriedAgainOnlyWhileTheServiceReportsContention)
{
    launchSignedIn();
    const auto claims = [this](const QString& path) { return server.requestCount(path); };

    // The newest fault counts first.
    server.faults().answer("/redPacket/p/claim", QJsonObject{{"id", "c1"}, {"amount", "1.00"}});
    // Two contention failures, then the planted answer: three requests in all, and the caller sees
    // only the success.
    server.faults().fail("/redPacket/p/claim", "忙", 4606, 2);
    EXPECT_EQ(await(RedPacketApiService::claimRedPacket("p"))->amount, "1.00");
    EXPECT_EQ(claims("/redPacket/p/claim"), 3);

    server.faults().clear();
    // Code 500 with this wording is also retried for packets. This fault has no limit, so the
    // third failure is thrown.
    server.faults().fail("/redPacket/q/claim", "处理中，请稍候", 500);
    EXPECT_THROW(await(RedPacketApiService::claimRedPacket("q")), ApiException);
    EXPECT_EQ(claims("/redPacket/q/claim"), 3);
    // 4706 is retried for transfers, not for packets, so one request is made here.
    server.faults().fail("/redPacket/r/claim", "忙", 4706);
    EXPECT_THROW(await(RedPacketApiService::claimRedPacket("r")), ApiException);
    EXPECT_EQ(claims("/redPacket/r/claim"), 1);

    server.faults().fail("/transfer/t/claim", "忙", 4706);
    try {
        await(TransferApiService::claimTransfer("t"));
        ADD_FAILURE() << "the third contention reaches the caller";
    } catch (const ApiException& error) {
        EXPECT_EQ(error.code(), 4706);
    }
    EXPECT_EQ(claims("/transfer/t/claim"), 3);
    // The reverse holds as well: 4606 ends a transfer claim at its first failure.
    server.faults().fail("/transfer/u/claim", "处理中", 4606);
    EXPECT_THROW(await(TransferApiService::claimTransfer("u")), ApiException);
    EXPECT_EQ(claims("/transfer/u/claim"), 1);
}

} // namespace
} // namespace ondrel::test
