#pragma once

#include "core/database/entities.h"
#include "shared/widgets/bulk_tile_list.h"

// The rules of the pages that manage all friends and all groups.

namespace ondrel {

/// A friend as the page lists them: the shown name, else "用户_" and the id; "ID: " and the premium number or the id.
BulkRow managedFriend(const FriendEntity& row);

/// A group as the page lists it: the shown name, else "群聊_" and the id; "群主" under the groups that `ownId` owns.
BulkRow managedGroup(const GroupSummaryEntity& row, const QString& ownId);

/// The groups of the two tabs, in the store's order; the groups that the user has quit are left out.
struct ManagedGroups {
    QList<BulkRow> joined;
    QList<BulkRow> created;
};
ManagedGroups managedGroups(const QList<GroupSummaryEntity>& rows, const QString& ownId);

/// The rows whose name holds the text as typed, case and blanks alike; a text of blanks only keeps them all.
QList<BulkRow> matching(const QList<BulkRow>& rows, const QString& text);

} // namespace ondrel
