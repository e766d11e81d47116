#pragma once

#include "core/database/entities.h"
#include "shared/widgets/people/contact_tile.h"

#include <QList>

namespace ondrel {

/// The rows whose nickname or id holds `query` as it is written; all of them for an empty one.
QList<BlacklistEntity> blacklistMatches(const QList<BlacklistEntity>& rows, const QString& query);

/// "2024-03-05 09:07" in local time, from seconds or milliseconds; "未知" for none and for 1970.
QString blacklistTimeText(qint64 time);

/// The row of a blocked user: the nickname, else the id; the picture, else the one drawn for the id; when blocked.
ContactTile blacklistTile(const BlacklistEntity& row);

} // namespace ondrel
