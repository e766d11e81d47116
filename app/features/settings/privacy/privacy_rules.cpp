#include "features/settings/privacy/privacy_rules.h"

#include "services/people/people_rows.h"

namespace ondrel {

int searchAllowTypeOf(bool byId, bool byPhone)
{
    return byId ? (byPhone ? 3 : 1) : (byPhone ? 2 : 0);
}

bool findsById(int searchAllowType)
{
    return searchAllowType == 1 || searchAllowType == 3;
}

bool findsByPhone(int searchAllowType)
{
    return searchAllowType == 2 || searchAllowType == 3;
}

const QStringList& momentsRangeLabels()
{
    static const QStringList labels{"全部", "最近半月", "最近一年", "最近三天"};
    return labels;
}

QString momentsRangeLabel(int range)
{
    return momentsRangeLabels().value(range, momentsRangeLabels().first());
}

QList<FriendEntity> momentsListMatches(const QList<FriendEntity>& rows, const QString& query)
{
    if (query.isEmpty())
        return rows;
    QList<FriendEntity> matches;
    for (const FriendEntity& row : rows)
        if (profileOf(row).shownName().contains(query) || row.friendId.contains(query))
            matches.append(row);
    return matches;
}

} // namespace ondrel
