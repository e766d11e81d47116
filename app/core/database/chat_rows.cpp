#include "core/database/chat_rows.h"

#include "core/common/session_id_util.h"
#include "core/database/db.h"
#include "core/database/session_store.h"

namespace ondrel::store {

using namespace SessionIdUtil;

qint64 ChatRows::clearTime() const
{
    qint64 latest = 0;
    for (const SessionEntity& session : sessions)
        latest = std::max(latest, session.clearTimestamp);
    return latest;
}

Namesakes::Namesakes(Db& db, const std::string& scope, const QString& owner, const QString& sessionId)
    : m_owner(owner),
      m_sessionId(sessionId),
      m_bareId(isGroup(sessionId) ? groupIdOf(sessionId) : peerIdOf(sessionId, owner))
{
    m_group.ids = {ofGroup(m_bareId)};
    m_peer.ids = {resolve(m_bareId, owner), "p2p_" + m_bareId};
    if (isP2p(sessionId))
        m_peer.ids << sessionId;
    findSessions(db, scope);

    const auto hasRows = [&](const ChatRows& chat) {
        return !chat.sessions.isEmpty() ||
               db.exists<MessageEntity>(scope + " AND session_id" + sql::inList(2), owner, chat.ids);
    };
    m_group.exists = hasRows(m_group) || db.exists<GroupSummaryEntity>(scope + " AND group_id = ?2", owner, m_bareId);
    m_peer.exists = hasRows(m_peer) || db.exists<FriendEntity>(scope + " AND friend_id = ?2", owner, m_bareId);
}

void Namesakes::findSessions(Db& db, const std::string& scope)
{
    const QStringList ids = m_group.ids + m_peer.ids + QStringList{m_bareId};
    const auto rows = db.select<SessionEntity>(scope + " AND session_id" + sql::inList(2), m_owner, ids) +
                      db.select<SessionEntity>(scope + " AND target_id = ?3 AND session_id NOT" + sql::inList(2),
                                               m_owner, ids, m_bareId);
    for (const SessionEntity& row : rows) {
        ChatRows& chat = isGroup(row.sessionId) || row.type == SessionType::group ? m_group : m_peer;
        chat.sessions.append(row);
        if (row.sessionId != m_bareId)
            chat.ids.append(row.sessionId);
    }
}

const ChatRows* Namesakes::named() const
{
    if (m_sessionId != m_bareId)
        return isGroup(m_sessionId) ? &m_group : &m_peer;
    if (bothExist())
        return nullptr;
    return m_group.exists ? &m_group : &m_peer;
}

const ChatRows& Namesakes::homeOf(const QString& sessionId, const QString& sendId, const QString& recvId) const
{
    if (sessionId != m_bareId || isNotice(sessionId))
        return isGroup(sessionId) ? m_group : m_peer;
    if (sendId == m_bareId && recvId == m_owner)
        return m_peer;
    const bool isFromThirdUser = !QStringList{m_owner, m_bareId, "", "0"}.contains(sendId);
    if (isFromThirdUser)
        return m_group;
    if (!bothExist())
        return m_group.exists ? m_group : m_peer;
    // Nothing in the message tells, so it goes to the chat that shows it.
    const auto isBare = [&](const SessionEntity& session) { return session.sessionId == m_bareId; };
    return std::ranges::any_of(m_peer.sessions, isBare) ? m_peer : m_group;
}

} // namespace ondrel::store
