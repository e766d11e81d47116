/*
 * Filters blocked users by a search text and turns each into a tile with name, picture and
 * blocking time.
 */
#include "features/settings/pages/blacklist_rules.h"

#include "core/network/app_env.h"
#include "services/people/people_rows.h"

#include <QDateTime>

namespace ondrel {

QList<BlacklistEntity> blacklistMatches(const QList<BlacklistEntity>& rows, const QString& query)
{
    if (query.isEmpty())
        return rows;
    QList<BlacklistEntity> matches;
    // The comparison is case-sensitive: "ann" does not find "Anna".
    for (const BlacklistEntity& row : rows)
        if (row.nickname.contains(query) || row.targetUserId.contains(query))
            matches.append(row);
    return matches;
}

QString blacklistTimeText(qint64 time)
{
    // Smaller values are taken as seconds: 1,700,000,000 is multiplied to 1,700,000,000,000, which
    // passes unchanged when it comes as milliseconds.
    constexpr qint64 firstMilliseconds = 100'000'000'000;
    if (time <= 0)
        return "未知";
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time < firstMilliseconds ? time * 1000 : time);
    // Catches tiny positive values too: 86,400 seconds falls in January 1970.
    return local.date().year() <= 1970 ? "未知" : local.toString("yyyy-MM-dd HH:mm");
}

ContactTile blacklistTile(const BlacklistEntity& row)
{
    ContactTile tile = ContactTile::of(profileOf(row));
    // Set after the profile's tile is built, so this name replaces the one from there.
    tile.name = row.nickname.isEmpty() ? row.targetUserId : row.nickname;
    if (row.headImageThumb.isEmpty())
        tile.avatar = AppEnv::cartoonAvatarUrl(row.targetUserId);
    tile.detail = {{"拉黑时间: " + blacklistTimeText(row.createTime)}};
    return tile;
}

} // namespace ondrel
