/*
 * Turns loosely typed JSON into texts, numbers, flags and times, with an empty optional or a
 * fallback where a value does not fit. Lookups give a null value for a missing key, so they can be
 * chained without checks. The time reader builds on the integer reader and falls back to date
 * parsing.
 */
#include "core/common/json.h"

#include <QDateTime>
#include <QJsonDocument>

#include <cmath>

namespace ondrel {

Json Json::parse(const QByteArray& utf8)
{
    // Qt reads only arrays and objects at the top level.
    const QJsonArray wrapped = QJsonDocument::fromJson('[' + utf8 + ']').array();
    // Empty input gives no element and "1,2" gives two; both count as absent.
    return wrapped.size() == 1 ? Json(wrapped.first()) : Json();
}

Json Json::parse(const QString& text)
{
    return parse(text.toUtf8());
}

bool Json::contains(const char* key) const
{
    // Asks the raw value, since operator[] turns a missing key into null and would hide the
    // difference.
    return !m_value[QLatin1String(key)].isUndefined();
}

Json Json::operator[](const char* key) const
{
    const QJsonValue found = m_value[QLatin1String(key)];
    return found.isUndefined() ? Json() : Json(found);
}

Json Json::operator[](const QString& key) const
{
    const QJsonValue found = m_value[key];
    return found.isUndefined() ? Json() : Json(found);
}

std::optional<QString> Json::optText() const
{
    if (!isPresent())
        return std::nullopt;
    if (isText())
        return m_value.toString();
    // toInteger gives 0 for whatever is no whole number, so 0, 0.5 and true all go on to encode,
    // which writes them as "0", "0.5" and "true".
    if (const qint64 whole = m_value.toInteger())
        return QString::number(whole);
    return encode();
}

std::optional<qint64> Json::optInteger() const
{
    if (isText())
        return parseInteger(m_value.toString());
    if (!isNumber())
        return std::nullopt;
    // Ids above 2^53 are exact only when read as integers.
    if (const qint64 whole = m_value.toInteger())
        return whole;
    const double real = m_value.toDouble();
    // The cast drops the fraction towards zero, 2.9 to 2 and -2.9 to -2. The bound lies just below
    // 2^63, beyond which the cast would be undefined.
    return std::abs(real) < 9e18 ? std::optional(qint64(real)) : std::nullopt;
}

std::optional<double> Json::optNumber() const
{
    bool ok = isNumber();
    const double real = ok ? m_value.toDouble() : m_value.toString().toDouble(&ok);
    return ok && std::isfinite(real) ? std::optional(real) : std::nullopt;
}

bool Json::flag(bool fallback) const
{
    if (!isPresent())
        return fallback;
    if (m_value.isBool())
        return m_value.toBool();
    if (isNumber())
        return m_value.toDouble() != 0;
    // An object or array reads as an empty word here and so gives false, not the fallback. The
    // text "2" is false too, though the number 2 is true.
    const QString word = m_value.toString().trimmed();
    return word == u"1" || word.compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<qint64> Json::optTime() const
{
    constexpr qint64 lastSecondsValue = 99'999'999'999;
    // Far enough from the ends of qint64 that differences of times cannot overflow.
    constexpr qint64 lastMillisecondsValue = lastSecondsValue * 1000;
    const auto count = optInteger();
    // 1700000000 becomes 1700000000000, while 100000000000 is taken as milliseconds already, as
    // are 0 and negative numbers. A value that is neither a number nor a text reaches
    // parseDateText as an empty text and yields nothing.
    const auto time = count && *count > 0 && *count <= lastSecondsValue ? *count * 1000
                      : count                                           ? *count
                                                                        : parseDateText(m_value.toString());
    return time && *time >= -lastMillisecondsValue && *time <= lastMillisecondsValue ? time : std::nullopt;
}

QList<Json> Json::items() const
{
    const QJsonArray elements = array();
    QList<Json> list;
    list.reserve(elements.size());
    for (const QJsonValue element : elements)
        list.append(element);
    return list;
}

QByteArray Json::toUtf8() const
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{m_value}).toJson(QJsonDocument::Compact);
    // Cuts off the brackets of the wrapping array: [7] becomes 7.
    return wrapped.sliced(1, wrapped.size() - 2);
}

std::optional<qint64> parseInteger(QStringView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<qint64> parseDateText(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt;
}

QJsonValue idValue(const QString& id)
{
    // "12" becomes 12; "u12", or digits too many for qint64, stay text.
    const auto number = parseInteger(id);
    return number ? QJsonValue(*number) : QJsonValue(id);
}

} // namespace ondrel
