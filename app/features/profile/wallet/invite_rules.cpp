/*
 * Reads the invitation answers leniently: teamPageOf finds the records in a bare array, in the
 * answer itself or in its "data", and the other two functions turn fields of a record into texts
 * with fallbacks.
 */
#include "features/profile/wallet/invite_rules.h"

#include "core/common/time_util.h"
#include "core/people/profile.h"

namespace ondrel {

TeamPage teamPageOf(const Json& answer)
{
    Json holder;
    Json list;
    if (answer.isArray()) {
        list = answer;
    } else if (answer.isObject()) {
        const Json inner = answer["data"];
        holder = inner.isObject() ? inner : answer;
        list = holder["records"];
    }
    TeamPage page;
    for (const Json& record : list.items()) {
        ++page.received;
        if (record.isObject())
            page.records.append(record);
    }
    // A bare array leaves holder unset, so it has no total.
    page.total = holder["total"].optInteger();
    return page;
}

QString inviteeName(const Json& record)
{
    if (const QString name = Profile::fromJson(record).nickname; !name.isEmpty())
        return name;
    const QString phone = record["phone"].text();
    // Other lengths are shown unmasked.
    if (phone.size() == 11)
        return phone.left(3) + "****" + phone.mid(7);
    return phone.isEmpty() ? QString("未知用户") : phone;
}

QString inviteTime(const Json& createTime)
{
    // Either spelling of the names will do. Year 2024, month 5 and day 6 are padded to
    // "2024-05-06"; if one of the three is missing, the value goes to TimeUtil as it came.
    const Json month = createTime.first("monthValue", "month");
    const Json day = createTime.first("dayOfMonth", "day");
    if (createTime.isObject() && createTime["year"].isPresent() && month.isPresent() && day.isPresent())
        return TimeUtil::formatFriendlyTime(QString("%1-%2-%3")
                                                .arg(createTime["year"].text(), month.text().rightJustified(2, '0'),
                                                     day.text().rightJustified(2, '0')));
    return TimeUtil::formatFriendlyTime(createTime);
}

} // namespace ondrel
