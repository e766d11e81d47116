#pragma once

#include "core/database/entities.h"
#include "devserver/world/world.h"
#include "support/app_test.h"

namespace ondrel::test {

/// A journey of the account `me`, who has one friend to begin with.
class WorldTest : public AppTest {
protected:
    static constexpr devserver::UserId me = devserver::demo::me;
    static constexpr devserver::UserId peer = me + 1;

    WorldTest();

    /// Signs in, or restarts the session before, and waits until the socket is up and the store has caught up.
    void launchSynced(QSize size = wideWindow);
    void waitUntilSynced();

    /// As stored; an empty row when there is none.
    static SessionEntity session(const QString& sessionId);
    /// Newest first.
    static QList<MessageEntity> messages(const QString& sessionId);
    static QStringList contents(const QString& sessionId);

    devserver::World& world = server.state<devserver::World>();
    const QString chat = devserver::World::chatOf(me, peer);
};

} // namespace ondrel::test
