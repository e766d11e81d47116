/*
 * Gives journey tests two befriended accounts, a synced start and a view of the local database.
 * The readers query rows under the signed-in user's id, so a launch comes first, and they show
 * what the app stored rather than what the server world holds.
 */
#include "support/world_test.h"

#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/web_socket_manager.h"
#include "services/account/account_providers.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/message/message_order.h"
#include "services/sync/sync_service.h"

namespace ondrel::test {

WorldTest::WorldTest()
{
    world.befriend(me, peer);
}

void WorldTest::launchSynced(QSize size)
{
    // A stored token means an earlier sign-in, so the app just starts again with it.
    if (await(SecureStorageHelper::getToken()))
        launch(size);
    else
        launchSignedIn(size);
    waitUntilSynced();
}

void WorldTest::waitUntilSynced()
{
    // A connected socket alone proves too little: a sync may still be writing rows, and received
    // frames may still wait in the dispatcher.
    WAIT_FOR(WebSocketManager::instance().isConnected() && !SyncService::instance().isSyncing() &&
             FrameDispatcher::instance().isIdle());
}

SessionEntity WorldTest::session(const QString& sessionId)
{
    return await(db().read(store::getSession, currentUserId(), sessionId)).value_or(SessionEntity());
}

QList<MessageEntity> WorldTest::messages(const QString& sessionId)
{
    return MessageOrder::sortedNewestFirst(await(db().read(store::getMessagePage, currentUserId(), sessionId, 10'000)));
}

QStringList WorldTest::contents(const QString& sessionId)
{
    QStringList texts;
    for (const MessageEntity& message : messages(sessionId))
        texts.append(message.content);
    return texts;
}

} // namespace ondrel::test
