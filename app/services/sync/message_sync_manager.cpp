/*
 * Fetches a conversation's messages together with their senders, stores the messages in one write
 * and afterwards hands the senders to the people directory. warmHistories does this for one
 * session after another and copies what the store then holds into SessionMemoryManager. m_syncing
 * holds the ids of the sessions being pulled, so that a second call for the same one returns at
 * once instead of fetching twice.
 */
#include "services/sync/message_sync_manager.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/people/profile.h"
#include "services/api/message_api_service.h"
#include "services/message/server_message.h"
#include "services/message/session_memory_manager.h"
#include "services/people/people_directory.h"
#include "services/sync/sync_rows.h"

namespace ondrel {

namespace {

/// Gives the senders by user id. The store itself leaves out what was cleared or deleted here.
QList<Profile> savePage(Db& db, const QString& owner, const QString& sessionId, const Json& page)
{
    QList<Profile> senders;
    QList<MessageEntity> messages;
    for (const Json& record : sync::objectsIn(page.first("messages", "records", "list"))) {
        Profile sender = Profile::fromJson(page["senderMap"][record.first("sendId", "fromId", "senderId").text()]);
        sender.merge(Profile::senderOf(record));
        senders.append(sender);

        // messageFromServer gets a copy of the record that carries the merged sender's name and
        // picture, so what senderMap knew reaches the message as well.
        QJsonObject named = record.object();
        named["sendNickName"] = sender.nickname;
        named["headImage"] = sender.avatar;
        MessageEntity message = messageFromServer(named, owner, sessionId);
        // Without numbers, the chat's first opening checks this page against the server.
        message.seqNo.reset();
        // A record without a positive time is not stored, but its sender, appended above, is still
        // returned.
        if (message.timestamp > 0 && !isBlankText(message))
            messages.append(message);
    }
    store::saveMessages(db, messages, {.isHistorySync = true});
    return senders;
}

} // namespace

MessageSyncManager& MessageSyncManager::instance()
{
    static ProcessWide<MessageSyncManager> one;
    return one.get();
}

Task<> MessageSyncManager::warmHistories(QString userId, QStringList sessionIds)
{
    constexpr int limit = SessionMemoryManager::warmMessages;
    try {
        for (const QString& sessionId : sessionIds) {
            co_await syncSessionHistory(userId, sessionId, limit);
            // Also reached after a failed pull, because syncSessionHistory catches its own errors;
            // the cache then gets what was stored earlier.
            const auto messages = co_await db().read(store::getMessagePage, userId, sessionId, limit);
            if (!messages.isEmpty())
                SessionMemoryManager::instance().updateMessages(sessionId, messages);
        }
    } catch (const std::exception& error) {
        debugLog("[MessageSyncManager] Silent Sync Error: %1", errorText(error));
    }
}

Task<> MessageSyncManager::syncSessionHistory(QString userId, QString sessionId, int limit)
{
    if (userId.isEmpty() || sessionId.isEmpty() || m_syncing.contains(sessionId))
        co_return;
    m_syncing.insert(sessionId);
    // Takes the id out when the coroutine ends, after an error too. An id left behind would make
    // each later pull of this session return at once.
    const Finally done(this, [this, sessionId] { m_syncing.remove(sessionId); });
    try {
        const Json page = co_await MessageApiService::fetchMessageHistoryWithSender(limit, sessionId);
        const auto senders = co_await db().write(savePage, userId, sessionId, page);
        for (const Profile& sender : senders)
            people().learn(sender);
    } catch (const std::exception& error) {
        debugLog("MessageSyncManager sync error: %1", errorText(error));
    }
}

} // namespace ondrel
