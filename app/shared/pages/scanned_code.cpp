#include "shared/pages/scanned_code.h"

#include "core/common/json.h"

#include <QUrl>
#include <QUrlQuery>

namespace ondrel {

namespace {

struct Fields {
    QString userId;
    QString groupId;
    QString qrCode;
};

Json queryOf(const QUrl& link)
{
    QJsonObject values;
    const QUrlQuery query(link.query(QUrl::FullyEncoded).replace('+', "%20"));
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        values[key] = value;
    return values;
}

Fields linkFields(const QUrl& link)
{
    if (!link.isValid())
        return {};
    const Json query = queryOf(link);
    Fields fields{query["userId"].text(), query.first("groupId", "group_id").text(),
                  query.first("qrCode", "token", "code").text()};
    const QString last = QUrl::fromPercentEncoding(link.path(QUrl::FullyEncoded).section('/', -1).toUtf8());
    if (fields.qrCode.isEmpty() && last != u"scan" && last != u"login" && last != u"qrLogin")
        fields.qrCode = last;
    return fields;
}

Fields jsonFields(const Json& json)
{
    return {json["userId"].text(), json["groupId"].text(), json.first("qrCode", "token", "code").text()};
}

QString markedCode(const QString& text)
{
    if (text.contains(u"qrCode:"))
        return text.section("qrCode:", -1).trimmed();
    if (text.contains(u"qrCode="))
        return text.section("qrCode=", -1).section('&', 0, 0).trimmed();
    return {};
}

} // namespace

ScannedCode ScannedCode::parse(const QString& scannedText)
{
    const bool isLink = scannedText.startsWith(u"http://") || scannedText.startsWith(u"https://");
    const Fields fields = isLink ? linkFields(QUrl(scannedText)) : jsonFields(Json::parse(scannedText));
    if (!fields.userId.isEmpty())
        return {Kind::User, fields.userId};
    if (!fields.groupId.isEmpty())
        return {Kind::Group, fields.groupId};
    if (const QString code = fields.qrCode.isEmpty() ? markedCode(scannedText) : fields.qrCode; !code.isEmpty())
        return {Kind::Login, code};
    return isLink ? ScannedCode{Kind::Link, scannedText} : ScannedCode{Kind::Login, scannedText.trimmed()};
}

} // namespace ondrel
