#pragma once

#include <QString>

namespace ondrel {

/// Conversation ids. The canonical forms are "p2p_<smaller user id>_<larger user id>", "group_<group id>" and the two
/// notice sessions; a bare user or group id reaches the client too. An empty `userId` means that nobody is signed in.
namespace SessionIdUtil {

inline constexpr char systemNotification[] = "system_notification";
inline constexpr char dynamicNotice[] = "dynamic_notice";

/// The canonical form of `rawId`; a bare id is taken for a peer.
QString resolve(const QString& rawId, const QString& userId);

/// Whether two ids, in any form, denote the same conversation.
bool matches(const QString& a, const QString& b, const QString& userId);

bool isGroup(const QString& sessionId);
bool isP2p(const QString& sessionId);
/// One of the two notice sessions.
bool isNotice(const QString& sessionId);

/// "group_7" for both "7" and "group_7".
QString ofGroup(const QString& groupId);
/// "7" for both "7" and "group_7".
QString groupIdOf(const QString& sessionId);
/// The id without any "group_": the ids of cards, search hits and routes may carry one, or even two.
QString bareGroupId(const QString& id);
/// The party of a one-to-one id who is not `userId`; any other id as it is.
QString peerIdOf(const QString& sessionId, const QString& userId);

} // namespace SessionIdUtil

/// The session that a route's id opens: a prefixed id as it stands, any other as the chat with that peer.
QString resolveSessionId(const QString& id, const QString& userId);

} // namespace ondrel
