/*
 * Turns the service's loosely typed JSON into the texts and values that the membership page shows,
 * keeping no state.
 */
#include "features/meeting/models/meeting_membership.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ondrel::meetingMembership {

namespace {

/// Qt's ISO reading also takes "2026/03/05", which the service never means as a date.
bool isIsoDate(const QString& text)
{
    static const QRegularExpression isoDate(R"(^\d{4}-\d{2}-\d{2}(?:[T ]|$))");
    return isoDate.match(text).hasMatch();
}

} // namespace

Package Package::of(const Json& entry)
{
    // Clamped before the cast, so 3000000000 becomes 2147483647 instead of wrapping around.
    const int maxCount = int(std::clamp<qint64>(parseInteger(entry["maxCount"].text()).value_or(0), INT_MIN, INT_MAX));
    return {.id = entry["id"],
            .title = entry["title"].text(),
            .maxCount = maxCount,
            .price = entry["price"].text("0"),
            .desc = entry["productText"].text(),
            .subtitle = subtitleFor(maxCount)};
}

QList<Package> packagesOf(const QJsonArray& list)
{
    QList<Package> packages;
    for (const QJsonValue& entry : list)
        packages.append(Package::of(entry));
    return packages;
}

QString subtitleFor(int maxCount)
{
    switch (maxCount) {
    case 300: return "轻量化参会入门权益，高效链接行业基础资源";
    case 500: return "精准圈层深度赋能，解锁高阶交流与专属商机";
    case 1000: return "顶流圈层全域赋能，尊享会议最高规格专属权益";
    default: return "支持最多 " + QString::number(maxCount) + " 人会议";
    }
}

QString expiryMonth(const Json& expiry)
{
    const QString text = expiry.text();
    if (text.isEmpty() || text == "null" || text == "0")
        return {};
    const QString trimmed = text.trimmed();
    std::optional<qint64> ms;
    // Whole numbers are tried before dates. Ten characters mean seconds: "1772668800" times 1000
    // falls on 5 March 2026 and shows "2026-03". Any other length is taken as milliseconds.
    if (const auto whole = parseInteger(trimmed))
        ms = trimmed.size() == 10 ? *whole * 1000 : *whole;
    else if (isIsoDate(trimmed))
        ms = parseDateText(trimmed);
    // The month is that of the local time zone, so an expiry close to midnight at a month's end
    // can show differently elsewhere.
    if (ms)
        return QDateTime::fromMSecsSinceEpoch(*ms).toString("yyyy-MM");
    return text.left(7);
}

QString cardLine(const Json& profile)
{
    const QString expiry = expiryMonth(profile["meetingVipExpireTime"]);
    if (expiry.isEmpty())
        return "开通会员享更多权益";
    return "到期时间：" + expiry + " (限" + profile["maxMeetingCount"].text() + "人)";
}

Outcome outcomeOf(const Json& answer)
{
    // Without a "code" there is nothing to judge, and the purchase counts as paid.
    if (!answer.isObject() || !answer.contains("code"))
        return {true, "购买成功"};
    const QString message = answer["message"].text();
    // A code that yields no integer equals neither 200 nor 0 and so ends as a refusal.
    const std::optional<qint64> code = answer["code"].optInteger();
    if (code == 200 || code == 0)
        return {true, message.isEmpty() ? QString("购买成功") : message};
    // A refusal that says nothing still has to tell that nothing was bought.
    return {false, message.isEmpty() ? QString("购买失败") : message};
}

} // namespace ondrel::meetingMembership
