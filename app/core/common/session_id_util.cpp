/*
 * Brings conversation ids to one canonical text so that they can be compared. `resolve` first lets
 * `resolveSessionId` add a missing prefix, then lets `orderP2p` sort the two users, since an id
 * that already has its prefix passes the first step unchanged. `matches` compares the results and
 * then allows for bare ids.
 */
#include "core/common/session_id_util.h"

#include "core/common/json.h"

#include <QStringList>

#include <algorithm>

namespace ondrel {
namespace {

constexpr QLatin1String groupPrefix("group_");
constexpr QLatin1String p2pPrefix("p2p_");

/// The two user ids of a full one-to-one id; none for any other id.
QStringList p2pParts(const QString& id)
{
    if (!SessionIdUtil::isP2p(id))
        return {};
    const QStringList parts = id.mid(p2pPrefix.size()).split('_');
    // "p2p_3_9" gives "3" and "9"; "p2p_9", which lacks a user, gives none.
    return parts.size() == 2 ? parts : QStringList();
}

QString orderP2p(const QString& id)
{
    const QStringList parts = p2pParts(id);
    if (parts.isEmpty())
        return id;
    const auto first = parseInteger(parts[0]);
    const auto second = parseInteger(parts[1]);
    // Compared as numbers, since as text "10" would come before "9": "p2p_10_9" becomes
    // "p2p_9_10". Parts that are not both numbers keep their order.
    return first && second && *second < *first ? QString(p2pPrefix + parts[1] + '_' + parts[0]) : id;
}

bool isBareId(const QString& id)
{
    return parseInteger(id).has_value();
}

} // namespace

QString SessionIdUtil::resolve(const QString& rawId, const QString& userId)
{
    // These would otherwise be taken for a peer and get "p2p_" in front.
    if (rawId.isEmpty() || isNotice(rawId))
        return rawId;
    return orderP2p(resolveSessionId(rawId, userId));
}

bool SessionIdUtil::matches(const QString& a, const QString& b, const QString& userId)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString resolvedA = resolve(a, userId);
    const QString resolvedB = resolve(b, userId);
    // A bare "7" resolves to a chat with user 7, so it is also compared unresolved with the id
    // inside "group_7".
    if (resolvedA == resolvedB || (isGroup(a) && groupIdOf(a) == b) || (isGroup(b) && groupIdOf(b) == a))
        return true;
    const QStringList partsA = p2pParts(resolvedA);
    const QStringList partsB = p2pParts(resolvedB);
    if (!partsA.isEmpty() && !partsB.isEmpty())
        return false;
    // Reached when an id could not be completed: with nobody signed in, "9" resolves to "p2p_9"
    // and matches "p2p_3_9" by either party.
    return (isBareId(b) && partsA.contains(b)) || (isBareId(a) && partsB.contains(a));
}

bool SessionIdUtil::isGroup(const QString& sessionId)
{
    return sessionId.startsWith(groupPrefix);
}

bool SessionIdUtil::isP2p(const QString& sessionId)
{
    return sessionId.startsWith(p2pPrefix);
}

bool SessionIdUtil::isNotice(const QString& sessionId)
{
    return sessionId == QLatin1String(systemNotification) || sessionId == QLatin1String(dynamicNotice);
}

QString SessionIdUtil::ofGroup(const QString& groupId)
{
    return isGroup(groupId) ? groupId : QString(groupPrefix + groupId);
}

QString SessionIdUtil::bareGroupId(const QString& id)
{
    // Removes every occurrence, so "group_group_7" gives "7", where `groupIdOf` would give
    // "group_7".
    return QString(id).remove(groupPrefix);
}

QString SessionIdUtil::groupIdOf(const QString& sessionId)
{
    return isGroup(sessionId) ? sessionId.mid(groupPrefix.size()) : sessionId;
}

QString SessionIdUtil::peerIdOf(const QString& sessionId, const QString& userId)
{
    if (const QStringList parts = p2pParts(sessionId); !parts.isEmpty())
        return parts[0] == userId ? parts[1] : parts[0];
    return isP2p(sessionId) ? sessionId.mid(p2pPrefix.size()) : sessionId;
}

QString resolveSessionId(const QString& id, const QString& userId)
{
    if (SessionIdUtil::isP2p(id) || SessionIdUtil::isGroup(id))
        return id;
    const qint64 self = parseInteger(userId).value_or(0);
    const qint64 peer = parseInteger(id).value_or(0);
    // Without two positive numbers there is no pair to order, so the id stays incomplete, as in
    // "p2p_9".
    if (self <= 0 || peer <= 0)
        return p2pPrefix + id;
    return QString("p2p_%1_%2").arg(std::min(self, peer)).arg(std::max(self, peer));
}

} // namespace ondrel
