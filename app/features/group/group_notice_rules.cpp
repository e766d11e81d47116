#include "features/group/group_notice_rules.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ondrel {

QString noticeTimeText(const Json& value)
{
    const QString text = value.text();
    if (!value.isPresent() || text.isEmpty())
        return {};
    static const QRegularExpression integer("^-?\\d+$");
    QDateTime moment;
    if (integer.match(text).hasMatch()) {
        bool fits = false;
        const qint64 number = text.toLongLong(&fits);
        if (!fits)
            return text;
        moment = QDateTime::fromMSecsSinceEpoch(text.size() == 10 ? number * 1000 : number);
    } else {
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!moment.isValid())
            moment = QDateTime::fromString(text, Qt::ISODate);
    }
    return moment.isValid() ? moment.toLocalTime().toString("yyyy-MM-dd HH:mm") : text;
}

QJsonObject stripNotice(QJsonObject notice)
{
    const Json given(notice);
    if (!given["publisherNickName"].isPresent() && given["sendNickName"].isPresent())
        notice["publisherNickName"] = given["sendNickName"].value();
    notice["isTop"] = true;
    return notice;
}

QString publisherOf(const Json& notice)
{
    return notice["publisherNickName"].isPresent() ? notice["publisherNickName"].text() : "管理员";
}

} // namespace ondrel
