/*
 * Drops blank texts from a history page, stores the rest in one database write and reports whether
 * the page touches the clearing point.
 */
#include "services/sync/history_pages.h"

#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/message/active_chat_session.h"
#include "services/message/server_message.h"

namespace ondrel {

namespace {

bool savePage(Db& db, const QString& owner, const QString& sessionId, const QList<MessageEntity>& page,
              const QStringList& openSessionIds)
{
    const auto session = store::getSession(db, owner, sessionId);
    store::saveMessages(db, page, {.openSessionIds = openSessionIds});
    // With a clearTimestamp of 1000, a message at 1000 or 900 gives true, 1001 does not. Without a
    // stored session the answer is false.
    return session && std::ranges::any_of(page, [&](const auto& m) { return m.timestamp <= session->clearTimestamp; });
}

} // namespace

Task<bool> saveHistoryPage(QString owner, QString sessionId, QList<MessageEntity> page)
{
    page.removeIf(isBlankText);
    co_return co_await db().write(savePage, owner, sessionId, page, ActiveChatSession::openSessionIds());
}

} // namespace ondrel
