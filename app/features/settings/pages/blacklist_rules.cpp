#include "features/settings/pages/blacklist_rules.h"

#include <QDateTime>

namespace ondrel {

QList<BlacklistEntity> blacklistMatches(const QList<BlacklistEntity>& rows, const QString& query)
{
    if (query.isEmpty())
        return rows;
    QList<BlacklistEntity> matches;
    for (const BlacklistEntity& row : rows)
        if (row.nickname.contains(query) || row.targetUserId.contains(query))
            matches.append(row);
    return matches;
}

QString blacklistTimeText(qint64 time)
{
    constexpr qint64 firstMilliseconds = 100'000'000'000;
    if (time <= 0)
        return "未知";
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time < firstMilliseconds ? time * 1000 : time);
    return local.date().year() <= 1970 ? "未知" : local.toString("yyyy-MM-dd HH:mm");
}

QString blacklistName(const BlacklistEntity& row)
{
    return row.nickname.isEmpty() ? row.targetUserId : row.nickname;
}

} // namespace ondrel
