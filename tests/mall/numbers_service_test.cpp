/*
 * Checks the premium number calls on both sides of the wire: the request line a call produces, and
 * what the caller gets back from replies of different shapes. The fixture answers any path with an
 * empty object, so a call can finish while a test looks at the recorded request. Tests that care
 * about the reply replace that answer before they call. The tile test needs no server: it turns
 * records into tiles and reads their detail route back.
 */
#include "core/network/api_exception.h"
#include "network/network_fixture.h"
#include "services/api/premium_number_api_service.h"
#include "support/wire.h"

namespace ondrel::test {
namespace {

using namespace PremiumNumberApiService;

class NumberService : public NetworkTest {
protected:
    NumberService() { server.faults().answer(devserver::anyPath, QJsonObject()); }

    void answerWith(const char* data) { server.faults().answer(devserver::anyPath, Json::parse(data).value()); }
};

TEST_F(NumberService, EveryCallOnTheWire)
{
    // The call is stored as a function, so nothing is sent while the table is built; the request
    // goes out inside the loop, under its own trace.
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // Texts holding "&", "=", "?" or "/" must arrive percent-encoded: "a&id=9" goes out as
    // a%26id%3D9, or it would add a parameter named id. purchaseBeautiful picks its path by kind:
    // 1 is group, 2 is meeting, and 5, which is neither, goes to user.
    const Case cases[] = {
        // Only page 1 of 40; empty texts and no kind stay out, while 0 is a kind.
        {[] { await(fetchBeautifulPage(std::nullopt)); }, "GET /beautiful/page?pageNo=1&pageSize=40"},
        {[] { await(fetchBeautifulPage(0, "", "")); }, "GET /beautiful/page?pageNo=1&pageSize=40&beType=0"},
        {[] { await(fetchBeautifulPage(2, "a&id=9", "8 8")); },
         "GET /beautiful/page?pageNo=1&pageSize=40&groupName=a%26id%3D9&beType=2&beautifulMark=8%208"},
        {[] { await(fetchBeautifulGroup(1)); }, "GET /beautiful/group?beType=1"},
        {[] { await(fetchOwnedBeautifuls(2)); }, "GET /goodsOrder/owned/beautiful?beType=2"},
        // The purchases: an empty password stays out, an empty id is still sent.
        {[] { await(purchaseUserBeautiful("7", "")); }, "POST /goodsOrder/purchase/user?beautifulId=7"},
        {[] { await(purchaseGroupBeautiful("7", "024680")); },
         "POST /goodsOrder/purchase/group?beautifulId=7&payPassword=024680"},
        {[] { await(purchaseMeetingBeautiful("", "024680")); },
         "POST /goodsOrder/purchase/meeting?beautifulId=&payPassword=024680"},
        {[] { await(purchaseBeautiful(1, "7&beType=0", "1")); },
         "POST /goodsOrder/purchase/group?beautifulId=7%26beType%3D0&payPassword=1"},
        {[] { await(purchaseBeautiful(2, "7", "")); }, "POST /goodsOrder/purchase/meeting?beautifulId=7"},
        {[] { await(purchaseBeautiful(5, "7", "")); }, "POST /goodsOrder/purchase/user?beautifulId=7"},
        // Ordinary ids give the requests of old; others cannot change them.
        {[] { await(useGroupBeautiful("31", "77")); }, "POST /goodsOrder/use/group?beautifulId=31&groupId=77"},
        {[] { await(useGroupBeautiful("31&groupId=1", "77")); },
         "POST /goodsOrder/use/group?beautifulId=31%26groupId%3D1&groupId=77"},
        {[] { await(getUserBeautiful("42")); }, "GET /user/beautiful/user/42?beType=0"},
        {[] { await(getUserBeautiful("4/2?beType=1")); }, "GET /user/beautiful/user/4%2F2%3FbeType%3D1?beType=0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        each.call();
        expectSent(server.lastRequest(), each.line);
    }
    // Two purchases above sent this password in their query, so a log line quoting the whole
    // request would be found here.
    EXPECT_THAT(loggedLines().filter("024680"), testing::IsEmpty());
}

TEST_F(NumberService, AFailedLookupIsToldAsEveryCallIs)
{
    server.faults().fail("/user/beautiful/user/42", "用户不存在", 500, 1);
    // The failure goes two ways: the caller gets the exception, and the user gets the server's own
    // words as exactly one toast.
    EXPECT_THROW(await(getUserBeautiful("42")), ApiException);
    EXPECT_EQ(toasts, QStringList({"用户不存在"}));
}

TEST_F(NumberService, RepliesAreReadInEachOfTheirShapes)
{
    const Json records = Json::parse(R"({"records": [{"id": 3, "beautifulMark": 8888, "money": "88.80"}]})");
    // The same page comes bare and then wrapped in "data"; both must unwrap to equal records.
    for (const QJsonValue& reply : {records.value(), QJsonValue(QJsonObject{{"data", records.object()}})}) {
        server.faults().answer(devserver::anyPath, reply);
        EXPECT_EQ(await(fetchBeautifulPage(0)), records);
    }
    // A list where a page object is expected gives an absent value instead of an exception.
    answerWith("[1]");
    EXPECT_FALSE(await(fetchBeautifulPage(0)).isPresent());

    for (const char* reply : {R"([{"title": "a"}])", R"({"data": [{"title": "a"}]})"}) {
        answerWith(reply);
        EXPECT_EQ(await(fetchBeautifulGroup(0)).size(), 1) << reply;
    }
    answerWith(R"({"data": {"title": "a"}})");
    EXPECT_TRUE(await(fetchBeautifulGroup(0)).isEmpty());

    // A null "records" counts as missing, so "data" is read and gives 2. A "records" that is there
    // but no list wins over "data" and gives an empty result. An entry that is no object, such as
    // the 5, fails the whole call.
    answerWith(R"({"records": null, "data": [{"beSn": "1"}, {"beSn": "2"}]})");
    EXPECT_EQ(await(fetchOwnedBeautifuls(1)).size(), 2);
    answerWith(R"({"records": {"beSn": "1"}, "data": [{"beSn": "2"}]})");
    EXPECT_TRUE(await(fetchOwnedBeautifuls(1)).isEmpty());
    answerWith(R"([{"beSn": "1"}, 5])");
    EXPECT_THROW(await(fetchOwnedBeautifuls(1)), Error);
}

TEST(NumberTiles, CarryTheirPriceAndIdIntoTheDetailRoute)
{
    struct Case {
        const char* record;
        const char* shown;
        const char* price;
        const char* id;
        int beType;
    };
    const Case cases[] = {
        {R"({"id": 5, "beautifulMark": "8888", "money": "88.80"})", "8888", "88.8", "5", 1},
        {R"({"id": "x", "beautifulMark": 1888, "money": 1888, "beType": 2})", "1888", "1888.0", "x", 2},
        {R"({"beautifulMark": "a&id=9", "money": "many"})", "a&id=9", "0.0", "", 1},
        {R"({"money": 888.9})", "", "888.9", "", 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.record);
        const NumberTile tile = NumberTile::of(Json::parse(each.record));
        // The route is written as text and parsed again, so a number such as "a&id=9" has to
        // survive the encoding; otherwise its tail would turn up as the id.
        const Json query = Path::parse(tile.detailRoute(1).toString()).query();
        EXPECT_EQ(query.object(), (QJsonObject{{"number", each.shown},
                                               {"price", each.price},
                                               {"id", each.id},
                                               {"beType", QString::number(each.beType)}}));
    }
    // The two results differ on purpose for callers: no value for a page whose "records" is
    // malformed, an empty list for a page without records.
    EXPECT_FALSE(tilesOfPage(Json::parse(R"({"records": 3})")).has_value());
    EXPECT_EQ(tilesOfPage(Json::parse("{}"))->size(), 0);
}

} // namespace
} // namespace ondrel::test
