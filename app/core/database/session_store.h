#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/database/watcher.h"

// The rows of the conversation list.

namespace ondrel {

namespace SessionType {
inline constexpr int oneToOne = 1;
inline constexpr int group = 2;
inline constexpr int system = 3;
} // namespace SessionType

namespace store {

/// The session stored under `id`, else the one that a bare or prefixed form of it names. A "group_" id never gives a
/// one-to-one session; a bare id that is both a peer's and a group's gives the peer's, so ask for a group by prefix.
std::optional<SessionEntity> getSession(Db& db, const QString& owner, const QString& id);
/// By session id or target id as they stand; a peer goes before a group of the same id here too.
std::optional<SessionEntity> getSessionByTargetId(Db& db, const QString& owner, const QString& id);

/// The lists come pinned first, then newest first.
QList<SessionEntity> getAllSessions(Db& db, const QString& owner);
/// The first 50, for the first frame.
QList<SessionWithDetail> getSessionsWithDetail(Db& db, const QString& owner);

void watchAllSessions(const QObject* context, const QString& owner, Watcher<QList<SessionEntity>> watcher,
                      OnWatchError onError = {});
/// A `limit` below 1 means all.
void watchSessionsWithDetail(const QObject* context, const QString& owner, int limit,
                             Watcher<QList<SessionWithDetail>> watcher, OnWatchError onError = {});
/// Leaves out the sessions set to do-not-disturb.
void watchTotalUnreadCount(const QObject* context, const QString& owner, Watcher<int> watcher);

/// Inserts, or updates the row of the same `id`; an absent optional keeps the stored value. Read the row in the same
/// job, or a message that arrives in between loses its unread count.
void saveSession(Db& db, const SessionEntity& session);
/// Each row takes the place of the one with its `id` and of the one with its session id.
void replaceSessions(Db& db, const QList<SessionEntity>& sessions);
/// By the exact session id. The messages stay.
void deleteSession(Db& db, const QString& owner, const QString& sessionId);
/// By session id or target id.
void updateSessionDnd(Db& db, const QString& owner, const QString& id, bool value);
void updateSessionTop(Db& db, const QString& owner, const QString& id, bool value);
/// By session id or target id; an empty text stores none.
void updateSessionDraft(Db& db, const QString& owner, const QString& id, const QString& draft);

/// Brings the session up to date with a stored message, or creates it, and adds `unreadAmount` (0 for a message that is
/// not to be counted) to its unread count. A peer without a stored profile is announced as `StoreEvents::unknownPeer`.
void updateSessionOnMessage(Db& db, const QString& owner, const QString& sessionId, const MessageEntity& message,
                            int unreadAmount);
/// The answer to `StoreEvents::unknownPeer`: stores the name and avatar of the server's user object for the user and
/// the session.
void fillSessionUser(Db& db, const QString& owner, const QString& peerId, const QString& sessionId,
                     const Json& profile);

/// Marks the received messages read, zeroes the count and takes a mention mark off the preview.
void clearUnreadCount(Db& db, const QString& owner, const QString& sessionId);
/// Removes broken one-to-one sessions, rebuilds placeholder previews and announces unknown peers. Only logs a failure.
void repairSessionPreviews(Db& db, const QString& owner);

/// Creates the session of a group just joined, or gives it the non-empty ones of `name` and `avatar`. Only logs a
/// failure.
void ensureGroupSession(Db& db, const QString& groupId, const QString& name, const QString& avatar,
                        const QString& owner);
/// The same, but a new session has no default name, no preview and no message time.
void upsertGroupSession(Db& db, const QString& owner, const QString& groupId, const QString& groupName,
                        const QString& avatar);
/// The same for a group that the user has just created or entered: a session without a message time takes the
/// present, so that it stands first instead of below the whole list.
void upsertEnteredGroupSession(Db& db, const QString& owner, const QString& groupId, const QString& groupName,
                               const QString& avatar);
/// Takes both texts even when empty, and creates nothing.
void updateGroupSessionInfo(Db& db, const QString& owner, const QString& groupId, const QString& name,
                            const QString& avatar);
/// Refreshes the session from the peer's profile and friend row; the friend's remark goes before `name`.
void updateP2pSessionInfo(Db& db, const QString& owner, const QString& peerId, const QString& name,
                          const QString& avatar);
/// In the friend row and the one-to-one session. Only logs a failure.
void updateUserOnlineStatus(Db& db, const QString& owner, const QString& userId, bool online, bool busy);

} // namespace store
} // namespace ondrel
