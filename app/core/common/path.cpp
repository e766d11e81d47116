/*
 * Builds request paths by value: `segment` and `with` return a changed copy and leave the original
 * as it was. The path is held encoded, while the query is held decoded and encoded only by
 * `toString`, which `parse` reverses.
 */
#include "core/common/path.h"

#include <QUrl>

namespace ondrel {

namespace {

QString encoded(const QString& text)
{
    // Separators are encoded too: "a/b" becomes "a%2Fb" and stays one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

Path::Path(const char* literal) : Path(parse(QString::fromUtf8(literal))) {}

Path Path::parse(const QString& text)
{
    Path result;
    result.m_path = text.section('?', 0, 0);
    // Only the first "=" of a pair divides it: "a=b=c" gives the key "a" and the value "b=c".
    for (const QString& pair : text.section('?', 1).split('&', Qt::SkipEmptyParts))
        result.m_query.append({decoded(pair.section('=', 0, 0)), decoded(pair.section('=', 1))});
    return result;
}

Path Path::segment(const QString& value) const
{
    Path result = *this;
    if (!result.m_path.endsWith('/'))
        result.m_path += '/';
    result.m_path += encoded(value);
    // Once false it stays false, whatever segments follow.
    result.m_valid = m_valid && !value.isEmpty() && value != u"." && value != u"..";
    return result;
}

Path Path::with(const QString& key, const QJsonValue& value) const
{
    Path result = *this;
    for (const Json& item : value.isArray() ? Json(value).items() : QList{Json(value)})
        if (item.isPresent())
            result.m_query.append({key, item.text()});
    return result;
}

Path Path::with(const QJsonObject& query) const
{
    Path result = *this;
    for (auto entry = query.begin(); entry != query.end(); ++entry)
        result = result.with(entry.key(), entry.value());
    return result;
}

Json Path::query() const
{
    QJsonObject object;
    // Of a repeated key only the last value remains here, though `toString` writes them all.
    for (const auto& [key, value] : m_query)
        object.insert(key, value);
    return object;
}

QString Path::toString() const
{
    QStringList pairs;
    for (const auto& [key, value] : m_query)
        pairs.append(encoded(key) + '=' + encoded(value));
    return pairs.isEmpty() ? m_path : m_path + '?' + pairs.join('&');
}

} // namespace ondrel
