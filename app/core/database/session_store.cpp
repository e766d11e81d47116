/*
 * Reads and writes the rows of the conversation list, with SQL put together from shared fragments
 * and values bound by position. The fragment `namedSessions` serves both the lenient lookups and
 * the single-column updates, so both agree on which rows an id names. The watchers run the same
 * kind of query as the plain reads, and name the tables whose changes bear on the result. Reads
 * and writes work on the `Db` handed in, while the watchers go through the global `db()`.
 */
#include "core/database/session_store.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/store_helpers.h"

namespace ondrel::store {
namespace {

constexpr int firstFrameSessionCount = 50;

// The columns carry their table name because this text also ends the join with `friends`.
const std::string listOrder = " ORDER BY sessions.is_top DESC, sessions.last_message_time DESC";

/// The sessions whose id is among the list `?2` or whose target is among `?3`. SQLite would answer a plain OR by
/// walking all of the owner's sessions.
const std::string namedSessions = "id IN (SELECT id FROM sessions WHERE " + sql::ownerOrEmpty + " AND session_id" +
                                  sql::inList(2) + " UNION ALL SELECT id FROM sessions WHERE " + sql::ownerOrEmpty +
                                  " AND target_id" + sql::inList(3) + ")";

// A condition counts as 1 or 0 in SQLite, so descending order puts one-to-one sessions first. An
// empty `user_id` sorts below any other, so the owner's own row comes before one without an owner.
const std::string peerThenOwnFirst = " ORDER BY " + sql::oneToOneSession + " DESC, user_id DESC";

std::optional<SessionEntity> exactSession(Db& db, const QString& owner, const QString& id)
{
    return db.first<SessionEntity>(sql::ownerOrEmpty + " AND session_id = ?2 ORDER BY user_id DESC", owner, id);
}

QList<SessionWithDetail> sessionsWithDetail(Db& db, const QString& owner, int limit)
{
    const TableInfo& sessions = tableOf<SessionEntity>();
    // `SELECT sessions.*, friends.*` lays the friend's columns directly after the session's: with
    // 20 session columns, numbered 0 to 19, the friend would start at 20.
    const int firstFriendColumn = int(sessions.columns.size());
    QList<SessionWithDetail> lines;
    db.forEach(
        "SELECT sessions.*, friends.* FROM sessions LEFT JOIN friends ON " + sql::oneToOneSession +
            " AND friends.user_id = ?1 AND friends.friend_id IN (sessions.target_id, sessions.session_id)"
            " WHERE sessions.user_id = ?1" +
            listOrder + " LIMIT ?2",
        [&](const Statement& row) {
            SessionWithDetail line{.session = Db::entity<SessionEntity>(row)};
            // The left join keeps a session without a friend row and fills the friend's columns
            // with NULL.
            if (!row.isNull(firstFriendColumn))
                line.friendRow = Db::entity<FriendEntity>(row, firstFriendColumn);
            lines.append(std::move(line));
        },
        owner, sql::limitOrAll(limit));
    return lines;
}

int totalUnreadCount(Db& db, const QString& owner)
{
    // `INDEXED BY` is a demand, not a hint: SQLite rejects the statement if the index cannot serve
    // it, so the conditions and the index have to change together. A sum over no rows is NULL,
    // hence the fallback to 0.
    return db
        .value<int>("SELECT sum(unread_count) FROM sessions INDEXED BY idx_sessions_unread"
                    " WHERE user_id = ?1 AND is_dnd = 0 AND unread_count <> 0",
                    owner)
        .value_or(0);
}

// `column` becomes part of the statement's text, since a column name cannot be bound; pass
// literals only. One call may change several rows, as the id is matched against session ids and
// target ids.
template <class Value>
void setColumn(Db& db, const std::string& column, const QString& owner, const QString& id, const Value& value)
{
    db.run("UPDATE sessions SET " + column + " = ?4 WHERE " + namedSessions, owner, QStringList{id}, QStringList{id},
           value);
}

} // namespace

std::optional<SessionEntity> getSession(Db& db, const QString& owner, const QString& id)
{
    // An exact hit ends the search, so the peer-first order below matters only when no row is
    // stored under `id` itself.
    if (auto exact = exactSession(db, owner, id))
        return exact;
    const QString bareId = SessionIdUtil::groupIdOf(id);
    const std::string kind = SessionIdUtil::isGroup(id) ? " AND NOT " + sql::oneToOneSession : "";
    return db.first<SessionEntity>(namedSessions + kind + peerThenOwnFirst, owner,
                                   QStringList{SessionIdUtil::ofGroup(id), bareId}, QStringList{id, bareId});
}

std::optional<SessionEntity> getSessionByTargetId(Db& db, const QString& owner, const QString& id)
{
    return db.first<SessionEntity>(namedSessions + peerThenOwnFirst, owner, QStringList{id}, QStringList{id});
}

QList<SessionEntity> getAllSessions(Db& db, const QString& owner)
{
    return db.select<SessionEntity>(sql::ownerOnly + listOrder, owner);
}

QList<SessionWithDetail> getSessionsWithDetail(Db& db, const QString& owner)
{
    return sessionsWithDetail(db, owner, firstFrameSessionCount);
}

void watchAllSessions(const QObject* context, const QString& owner, Watcher<QList<SessionEntity>> watcher,
                      OnWatchError onError)
{
    db().watch(
        context, Table::Sessions, [=](Db& db) { return getAllSessions(db, owner); }, std::move(watcher),
        std::move(onError));
}

void watchSessionsWithDetail(const QObject* context, const QString& owner, int limit,
                             Watcher<QList<SessionWithDetail>> watcher, OnWatchError onError)
{
    // The lines hold friend data too, so a change in either table has to run the query again.
    db().watch(
        context, Table::Sessions | Table::Friends, [=](Db& db) { return sessionsWithDetail(db, owner, limit); },
        std::move(watcher), std::move(onError));
}

void watchTotalUnreadCount(const QObject* context, const QString& owner, Watcher<int> watcher)
{
    db().watch(context, Table::Sessions, [=](Db& db) { return totalUnreadCount(db, owner); }, std::move(watcher));
}

void saveSession(Db& db, const SessionEntity& session)
{
    db.upsert(session);
}

void replaceSessions(Db& db, const QList<SessionEntity>& sessions)
{
    for (const SessionEntity& session : sessions)
        db.replace(session);
}

void deleteSession(Db& db, const QString& owner, const QString& sessionId)
{
    db.remove<SessionEntity>(sql::ownerOnly + " AND session_id = ?2", owner, sessionId);
}

void updateSessionDnd(Db& db, const QString& owner, const QString& id, bool value)
{
    setColumn(db, "is_dnd", owner, id, value);
}

void updateSessionTop(Db& db, const QString& owner, const QString& id, bool value)
{
    setColumn(db, "is_top", owner, id, value);
}

void updateSessionDraft(Db& db, const QString& owner, const QString& id, const QString& draft)
{
    // Clearing a draft needs this direct update, because `saveSession` takes an absent optional to
    // mean "keep the stored value".
    setColumn(db, "draft", owner, id, draft.isEmpty() ? std::nullopt : std::optional(draft));
}

} // namespace ondrel::store
