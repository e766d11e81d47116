#pragma once

#include "core/common/task.h"
#include "services/moments/poster_records.h"

// What the feed keeps of its first page between openings: in memory for the process and in the store's
// "orbiel_page1" row. Both belong to the signed-in account and are emptied by a change of account (memory) or by the
// friend deletion (row).

namespace ondrel::OrbielCache {

/// The moments kept in memory; empty after a change of account or `clear`.
QList<PosterDTO> kept();
/// Replaces them, unless `account` is no longer the signed-in one.
void keep(const QString& account, QList<PosterDTO> posts);
void clear();

/// The store's row for the account; empty when there is none or it cannot be read.
Task<QList<PosterDTO>> readFirstPage(QString account);
/// Writes the row, an empty list too, so that deleted moments do not come back. A failure is only logged.
Task<> saveFirstPage(QString account, QList<PosterDTO> posts);

/// Takes a deleted moment out of the memory and the row. A failure is only logged.
Task<> forget(QString account, QString postId);

/// The moments by `me` and by his friends whose rows are not marked deleted, in order; unchanged when the friends
/// cannot be read.
Task<QList<PosterDTO>> ofFriends(QString me, QList<PosterDTO> posts);
/// Only the moments by `me`.
QList<PosterDTO> ownOnly(const QString& me, QList<PosterDTO> posts);

} // namespace ondrel::OrbielCache
