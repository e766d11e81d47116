/*
 * Checks that the devserver's state file carries a server over a restart, and that a file it
 * cannot use is turned down. The first test leaves tokens, an upload and a message behind,
 * restarts, and looks for them again; the second gives three unusable files to keepIn(), each on a
 * new server.
 */
#include "core/network/downloader.h"
#include "devserver/world/world.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QFile>

namespace ondrel::test {

namespace {

using devserver::demo::me;

QString stateFile()
{
    return homeDir() + "/devserver.json";
}

} // namespace

TEST(ServerRestart, CarriesOnWithSessionsMessagesAndUploads)
{
    devserver::Server& server = startDevserver();
    server.keepIn(stateFile());
    const devserver::Tokens tokens = server.accounts().issueTokens(me);
    const QString address = devserver::publish(server, "a.txt", "内容");
    server.state<devserver::World>().send(me, devserver::World::chatOf(me, me + 1), {"你好"});
    // The server writes after a request, and a kill comes at any time after it.
    await(Downloader::bytes(nullptr, QUrl(address)));

    restartDevserver(server);
    EXPECT_EQ(server.accounts().holderOf(tokens.accessToken), me);
    EXPECT_EQ(await(Downloader::bytes(nullptr, QUrl(address))), "内容");
    const auto& world = server.state<devserver::World>();
    const QList<qint64> ids = world.messageIds(devserver::World::chatOf(me, me + 1));
    ASSERT_EQ(ids.size(), 1);
    // New ids have to go on above the stored ones, or a new message could take the id of an old
    // one.
    EXPECT_GT(server.nextId(), ids.first());
}

TEST(ServerRestart, StartsAfreshFromAFileThatItCannotUse)
{
    const auto writtenBy = [](devserver::Server& server) {
        server.keepIn(stateFile());
        QFile file(stateFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // It lives on, so that no other server has its address.
    devserver::Server writer;
    devserver::demo::seedAccounts(writer);
    const QByteArray whole = writtenBy(writer);
    devserver::Server unseeded;
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"cut short", whole.left(whole.size() / 2)},
        {"another seed", writtenBy(unseeded)},
        {"another address", whole},
    };
    // Every round writes its bytes anew, because the server of the round before was given the same
    // file.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        QFile file(stateFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(each.bytes) == each.bytes.size());
        file.close();
        devserver::Server server;
        devserver::demo::seedAccounts(server);
        EXPECT_FALSE(server.keepIn(stateFile()));
    }
}

} // namespace ondrel::test
