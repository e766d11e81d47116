/*
 * Checks the decoration calls from both ends: the request that each one sends, and what it hands
 * back for replies of different shapes. The fixture first lets the server answer any path with an
 * empty object, so a call can finish with nothing seeded. The wire test compares the last request
 * with a line of text, while the reply test puts a new answer in place before each call it judges.
 */
#include "network/network_fixture.h"
#include "services/api/decoration_api_service.h"

namespace ondrel::test {
namespace {

using namespace DecorationApiService;

class DecorationService : public NetworkTest {
protected:
    DecorationService() { server.faults().answer(devserver::anyPath, QJsonObject()); }

    /// `line` is the method and the address that the call must send; none of these calls has a body.
    template <class T>
    void expectWire(const Task<T>& call, const QString& line)
    {
        SCOPED_TRACE(line.toStdString());
        await(call);
        // The last request belongs to this call only because the call has been awaited first.
        const Request sent = server.lastRequest();
        const Path wanted = Path::parse(line.section(' ', 1));
        EXPECT_EQ(QString(sent.method + ' ' + sent.path), QString(line.section(' ', 0, 0) + ' ' + wanted.path()));
        // Compared as objects, the queries may differ in the order of their keys, but a key too
        // many or too few fails.
        EXPECT_EQ(sent.query.object(), wanted.query().object());
        EXPECT_FALSE(sent.body.isPresent());
    }

    void answerWith(const char* data) { server.faults().answer(devserver::anyPath, Json::parse(data).value()); }
};

} // namespace

TEST_F(DecorationService, CallsOnTheWire)
{
    expectWire(fetchDecorationPage(1, 3), "GET /decoration/page?pageNo=1&pageSize=20&vipLevel=3&type=1");
    expectWire(listUserDecorations("1001", 4), "GET /userDecoration/list?userId=1001&type=4");
    expectWire(purchaseDecoration("41", "123456"), "POST /goodsOrder/purchase?id=41&payPassword=123456");
    // Without digits the key is left out, not sent empty.
    expectWire(purchaseDecoration("41", ""), "POST /goodsOrder/purchase?id=41");
    expectWire(setDecoration("17"), "PUT /userDecoration/setDecoration?userDecorationId=17");
    expectWire(setDefault(3), "PUT /userDecoration/setDefault?type=3");
    // An id cannot add a key of its own.
    expectWire(purchaseDecoration("4&id=9", "123456"), "POST /goodsOrder/purchase?id=4%26id%3D9&payPassword=123456");
    // %26 and %3D stand for & and =, so the server must read a single key whose whole value is
    // "1&userDecorationId=2".
    expectWire(setDecoration("1&userDecorationId=2"),
               "PUT /userDecoration/setDecoration?userDecorationId=1%26userDecorationId%3D2");
}

TEST_F(DecorationService, RepliesOfEveryShape)
{
    const char* page = R"({"records": [{"id": 1}], "total": 1})";
    answerWith(page);
    const Json plain = await(fetchDecorationPage(1, 1));
    // A page wrapped in "data" must come out equal to the bare one.
    answerWith(R"({"data": {"records": [{"id": 1}], "total": 1}})");
    EXPECT_EQ(await(fetchDecorationPage(1, 1)), plain);
    EXPECT_EQ(plain, Json::parse(page));
    answerWith(R"([{"records": []}])");
    EXPECT_FALSE(await(fetchDecorationPage(1, 1)).isPresent());
    answerWith(R"("ok")");
    EXPECT_FALSE(await(purchaseDecoration("1", "123456")).isPresent());

    struct Case {
        const char* reply;
        qsizetype count;
    };
    // A bare list and a list directly under "data" are counted. A page with "records" is not a
    // list for this call, so it gives 0 even though it holds one entry, and so does null.
    for (const Case& each :
         {Case{R"([{"id": 1}, {"id": 2}])", 2}, Case{R"({"data": [{"id": 1}]})", 1},
          Case{R"({"data": {"records": [{"id": 1}]}})", 0}, Case{R"({"records": [{"id": 1}]})", 0}, Case{"null", 0}}) {
        answerWith(each.reply);
        EXPECT_EQ(await(listUserDecorations("1001", 1)).size(), each.count) << each.reply;
    }
}

TEST_F(DecorationService, AFailureIsToastedAndPassedOnUnchanged)
{
    server.faults().fail("/goodsOrder/purchase", "已拥有该装扮");
    EXPECT_EQ(failureOf(purchaseDecoration("1", "123456")).message(), "已拥有该装扮");
    // Equality with a list of one also rules out a second toast for the same failure.
    EXPECT_EQ(toasts, QStringList{"已拥有该装扮"});
    // A refused purchase is not sent again.
    EXPECT_EQ(server.requestCount("/goodsOrder/purchase"), 1);
}

} // namespace ondrel::test
