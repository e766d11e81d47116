/*
 * Turns the loosely typed fields of a notice object into what the list shows: a time, a publisher
 * and the pinned mark. The functions keep no state between calls and do not depend on each other.
 */
#include "features/group/group_notice_rules.h"

#include "core/people/profile.h"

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
        // An integer too long for 64 bits is returned as it came.
        const qint64 number = text.toLongLong(&fits);
        if (!fits)
            return text;
        // "1709629620" has ten digits and becomes 1709629620000 ms, which is 2024-03-05 09:07 in
        // UTC and is then shown in local time.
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
    // The parameter is a copy, so the caller's notice keeps its own value.
    notice["isTop"] = true;
    return notice;
}

QString publisherOf(const Json& notice)
{
    return namesParty(notice, Party::publisher) ? partyOf(notice, Party::publisher).nickname : "管理员";
}

} // namespace ondrel
