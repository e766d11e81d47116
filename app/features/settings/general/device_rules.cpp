/*
 * Turns one device record into what its card shows. cardOf() reads the keys and leans on iconOf(),
 * timeText() and shortCode() for the picture, the time and the shortened code. The functions keep
 * no state, and a missing brand, code, time or address leads to a substitute text or a left-out
 * line.
 */
#include "features/settings/general/device_rules.h"

#include <QDateTime>

namespace ondrel::DeviceRules {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    return std::ranges::any_of(words, [&](const char* word) { return text.contains(QLatin1String(word)); });
}

QString dateTimeText(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute)
{
    // Pads to two digits: 5 becomes "05".
    const auto two = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
    return QString("%1-%2-%3 %4:%5").arg(QString::number(year), two(month), two(day), two(hour), two(minute));
}

} // namespace

QString iconOf(const QString& deviceName)
{
    const QString name = deviceName.toLower();
    // Tested before the computers, as "mac" is in both: "apple macbook" ends here as laptop_mac,
    // while "macbook" alone goes on to the next test.
    if (containsAny(name, {"iphone", "ipad", "apple", "ios"}))
        return name.contains("ipad") ? "tablet_mac" : name.contains("mac") ? "laptop_mac" : "phone_iphone";
    if (containsAny(name, {"pc", "windows", "desktop", "mac", "linux"}))
        return "desktop_windows";
    if (containsAny(name, {"web", "browser"}))
        return "language";
    return "phone_android";
}

QString timeText(const Json& value)
{
    if (!value.isPresent())
        return "未知时间";
    if (value.isText()) {
        QString text = value.text();
        if (!text.contains('T'))
            return text;
        text.replace('T', ' ');
        // "2024-05-01T09:30:15.123" becomes "2024-05-01 09:30:15". Without a fraction indexOf()
        // gives -1, and left(-1) keeps the whole text.
        return text.left(text.indexOf('.'));
    }
    if (value.isNumber()) {
        // Beyond what a date can hold a number is no time but a mistake; keep it from overflowing.
        auto instant = qint64(std::clamp(value.number(), -8.64e15, 8.64e15));
        // Below 100 billion the number counts as seconds: 1714527000 becomes 1714527000000, which
        // is the same instant in milliseconds. Zero and negative numbers are taken as milliseconds
        // as they are.
        if (instant > 0 && instant < 100'000'000'000)
            instant *= 1000;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(instant);
        const QDate date = local.date();
        const QTime time = local.time();
        return dateTimeText(date.year(), date.month(), date.day(), time.hour(), time.minute());
    }
    // Year, month and day must all be there; hour and minute are read without that check. What is
    // no such object falls through to its plain text.
    const Json year = value["year"], month = value.first("monthValue", "month"), day = value.first("dayOfMonth", "day");
    if (value.isObject() && year.isPresent() && month.isPresent() && day.isPresent())
        return dateTimeText(year.integer(), month.integer(), day.integer(), value["hour"].integer(),
                            value["minute"].integer());
    return value.text();
}

QString shortCode(const QString& code)
{
    // The short form has 6 + 3 + 6 = 15 characters, so it is shorter than each code it replaces.
    return code.size() > 16 ? code.left(6) + "..." + code.right(6) : code;
}

DeviceCard cardOf(const Json& record, const QString& ownCode)
{
    const QString brand = record["deviceBrand"].text();
    const QString code = record["deviceCode"].text();
    // Without the check for an empty own code, a record that lacks its code would pass for this
    // device.
    DeviceCard card{.title = brand.isEmpty() ? "未知设备" : brand,
                    .icon = iconOf(brand),
                    .thisDevice = !ownCode.isEmpty() && code == ownCode,
                    .id = record["id"].text()};
    card.trusted = !card.thisDevice && record["isTrust"].isTrue();
    if (!code.isEmpty())
        card.lines.append("设备编码: " + shortCode(code));
    // Added for every record, as timeText() has a text for a missing time too.
    card.lines.append("最后登录: " + timeText(record["lastLoginTime"].orElse(record["createTime"])));
    if (const QString ip = record["lastLoginIp"].text(); !ip.isEmpty())
        card.lines.append("登录IP: " + ip);
    return card;
}

QString removalQuestion(const Json& record)
{
    return "确定要移除「" + record["deviceBrand"].text("此设备") + "」吗？移除后该设备将需要重新登录验证。";
}

} // namespace ondrel::DeviceRules
