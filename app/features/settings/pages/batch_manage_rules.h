#pragma once

#include "core/database/entities.h"
#include "shared/widgets/bulk_tile_list.h"

// The rules of the batch-manage page, whose one selection holds the keys of the current tab's rows.

namespace ondrel {

/// The key of a conversation: the peer's or the group's id, else the session id; "G_" before a group's. "G_" is the
/// page's own mark and is never sent.
QString sessionKeyOf(const SessionEntity& session);

/// The ticked conversations' keys as the request takes them: the friends' ids, and the groups' without their mark.
struct DndTargets {
    QStringList friendIds;
    QStringList groupIds;
};
DndTargets dndTargetsOf(const QStringList& sessionKeys);

/// The rows of the three tabs. A friend or group without a picture gets its generated one.
BulkRow sessionRow(const SessionEntity& session);
BulkRow friendRow(const FriendEntity& row);
BulkRow groupRow(const GroupSummaryEntity& row);

} // namespace ondrel
