#include "services/message/read_marker.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"

namespace ondrel {

namespace {

/// Gives the id of the last message.
QString clearUnread(Db& db, const QString& owner, const QString& sessionId)
{
    const SessionEntity session = store::getSession(db, owner, sessionId).value_or(SessionEntity());
    const auto newest = store::getMessagePage(db, owner, sessionId, 1);
    store::clearUnreadCount(db, owner, sessionId);
    const QString listed = session.lastMessageId.value_or(QString());
    const bool newestWins = !newest.isEmpty() && (listed.isEmpty() || newest[0].timestamp >= session.lastMessageTime);
    return newestWins ? newest[0].messageId : listed;
}

MessageEntity clearNoticesUnread(Db& db, const QString& owner)
{
    store::clearUnreadCount(db, owner, SessionIdUtil::systemNotification);
    return store::getMessagePage(db, owner, SessionIdUtil::systemNotification, 1).value(0);
}

} // namespace

struct ReadMarker::Run {
    static Task<> drain(std::shared_ptr<Run> run)
    {
        run->isMarkingRead = true;
        while (std::exchange(run->pending, false)) {
            const bool report = std::exchange(run->forced, false) || !SessionIdUtil::isGroup(run->sessionId);
            try {
                const QString position = co_await db().write(clearUnread, run->owner, run->sessionId);
                if (report && currentUserId() == run->owner)
                    co_await MessageApiService::markSessionRead(position, run->sessionId, run->owner);
            } catch (const std::exception& error) {
                debugLog("[ReadMarker] markRead ERROR: %1", errorText(error));
            }
        }
        run->isMarkingRead = false;
    }

    QString sessionId;
    QString owner;
    bool isMarkingRead = false;
    bool pending = false;
    bool forced = false;
};

ReadMarker::ReadMarker(const QString& sessionId) : m_run(std::make_shared<Run>(Run{sessionId, currentUserId()})) {}

void ReadMarker::markRead(bool forceApi)
{
    // A chat also closes because its account has left the window.
    if (m_run->owner.isEmpty() || currentUserId() != m_run->owner)
        return;
    m_run->pending = true;
    m_run->forced |= forceApi;
    if (!m_run->isMarkingRead)
        Run::drain(m_run);
}

Task<> markSystemNoticesRead(QString owner)
{
    if (owner.isEmpty())
        co_return;
    try {
        const auto newest = co_await db().write(clearNoticesUnread, owner);
        const qint64 seqNo = Json::parse(newest.extraJson.value_or(QString()))["seqNo"].integer();
        if (seqNo > 0 && owner == currentUserId())
            co_await MessageApiService::markSystemNoticesRead(seqNo);
    } catch (const std::exception& error) {
        debugLog("[ReadMarker] markSystemNoticesRead error: %1", errorText(error));
    }
}

} // namespace ondrel
