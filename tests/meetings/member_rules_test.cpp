/*
 * Checks the rules behind the membership page as plain functions, without a window or server: how
 * a package is read, how the expiry is shown, and how the answer to a purchase is judged.
 */
#include "features/meeting/models/meeting_membership.h"
#include "support/test.h"

#include <QDateTime>

namespace ondrel::test {
namespace {

using namespace meetingMembership;

TEST(MeetingMembershipRules, APackageIsReadLeniently)
{
    // The count comes as text and the price as a number, and both are accepted. The subtitle is
    // not in the data but follows from the count of 500.
    const Package standard = Package::of(
        Json::parse(R"({"id": 7, "title": "标准版", "maxCount": "500", "price": 99, "productText": "说明"})"));
    EXPECT_EQ(standard.id, Json(7));
    EXPECT_EQ(standard.heading(), "500人·标准版");
    EXPECT_EQ(standard.price, "99");
    EXPECT_EQ(standard.subtitle, "精准圈层深度赋能，解锁高阶交流与专属商机");
    EXPECT_EQ(standard.desc, "说明");

    // An unreadable count becomes 0 and a missing title stays empty, while a missing id remains
    // absent instead of turning into a number.
    const Package bare = Package::of(Json::parse(R"({"maxCount": "abc", "price": 19.9})"));
    EXPECT_FALSE(bare.id.isPresent());
    EXPECT_EQ(bare.heading(), "0人·");
    EXPECT_EQ(bare.price, "19.9");
    EXPECT_EQ(Package::of(Json::parse("{}")).price, "0");

    EXPECT_EQ(subtitleFor(300), "轻量化参会入门权益，高效链接行业基础资源");
    EXPECT_EQ(subtitleFor(1000), "顶流圈层全域赋能，尊享会议最高规格专属权益");
    // A count without a text of its own gets a general one with the number filled in.
    EXPECT_EQ(subtitleFor(200), "支持最多 200 人会议");
}

TEST(MeetingMembershipRules, TheExpiryShowsItsMonth)
{
    // Noon on the fifth, in local time, lies well inside the month. In UTC it is 1772712000000 ms,
    // and divided by 1000 it has the ten digits that mark seconds.
    const qint64 march = QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toMSecsSinceEpoch();
    struct Case {
        QJsonValue expiry;
        const char* shown;
    };
    const Case cases[] = {
        {QJsonValue(), ""},
        {"", ""},
        {"null", ""},
        {"0", ""},
        {0, ""},
        // Ten digits are seconds, any other length milliseconds, and surrounding spaces do not count.
        {QString::number(march / 1000), "2026-03"},
        {" " + QString::number(march / 1000) + " ", "2026-03"},
        {double(march), "2026-03"},
        {QString::number(march), "2026-03"},
        {"2026-03-05 10:00:00", "2026-03"},
        {"2026/03/05", "2026/03"},
        {"soon", "soon"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(expiryMonth(each.expiry), each.shown) << Json(each.expiry).encode().toStdString();

    const QJsonObject member{{"meetingVipExpireTime", march}, {"maxMeetingCount", 500}};
    EXPECT_EQ(cardLine(member), "到期时间：2026-03 (限500人)");
    EXPECT_EQ(cardLine(QJsonObject{{"meetingVipExpireTime", march}}), "到期时间：2026-03 (限人)");
    // An expiry of "0" means no membership, even though a count is present.
    EXPECT_EQ(cardLine(QJsonObject{{"meetingVipExpireTime", "0"}, {"maxMeetingCount", 500}}), "开通会员享更多权益");
}

TEST(MeetingMembershipRules, TheAnswerSaysWhetherItIsPaid)
{
    struct Case {
        const char* answer;
        bool paid;
        const char* toast;
    };
    // An answer without a code counts as paid, as do 200 and "0", be they number or text. An empty
    // or missing message falls back to the standard words for the outcome.
    const Case cases[] = {
        {"null", true, "购买成功"},
        {R"({"orderNo": "M1"})", true, "购买成功"},
        {R"({"code": 200, "message": "开通成功"})", true, "开通成功"},
        {R"({"code": "0", "message": ""})", true, "购买成功"},
        {R"({"code": 500, "message": "余额不足"})", false, "余额不足"},
        {R"({"code": 500})", false, "购买失败"},
    };
    for (const Case& each : cases) {
        const Outcome outcome = outcomeOf(Json::parse(each.answer));
        EXPECT_EQ(outcome.paid, each.paid) << each.answer;
        EXPECT_EQ(outcome.toast, each.toast) << each.answer;
    }
}

} // namespace
} // namespace ondrel::test
