/*
 * Starts, seeds and restarts the devserver of a test, and stores sessions for its users. The seed
 * of each server is remembered under its address, so that a restart can plant the same data before
 * it reads the state file.
 */
#include "support/devserver.h"

#include "core/network/secure_storage_helper.h"
#include "support/test.h"

namespace ondrel::test {

namespace {

/// How each of this test's servers was seeded.
QHash<const devserver::Server*, Seed> seeds;

void plant(devserver::Server& server, Seed seed)
{
    if (seed == Seed::Accounts)
        devserver::demo::seedAccounts(server);
    if (seed == Seed::Everything)
        devserver::demo::seedEverything(server);
    seeds[&server] = seed;
}

} // namespace

devserver::Server& startDevserver(Seed seed)
{
    auto* server = new devserver::Server;
    // Not process-wide, so that it outlives a client that a test shuts down and starts again.
    atTestEnd([server] {
        seeds.remove(server);
        delete server;
    });
    for (const auto& [name, value] : server->settings())
        qputenv(name.constData(), value.toUtf8());
    plant(*server, seed);
    return *server;
}

void restartDevserver(devserver::Server& server)
{
    // These are read first, because the object that knows them is destroyed next.
    const QString stateFile = server.stateFile();
    const quint16 port = server.port(), socketPort = server.socketPort();
    // The new server is built in the same storage, so a test's reference to it and its key in
    // `seeds` still hold.
    std::destroy_at(&server);
    std::construct_at(&server, port, socketPort);
    plant(server, seeds.value(&server));
    if (!server.keepIn(stateFile))
        ADD_FAILURE() << "the devserver did not carry on from " << stateFile.toStdString();
}

devserver::Tokens storeSession(devserver::Server& server, devserver::UserId user)
{
    const devserver::Tokens tokens = server.accounts().issueTokens(user);
    await(SecureStorageHelper::switchSession(QString::number(user), tokens.accessToken, tokens.refreshToken));
    return tokens;
}

} // namespace ondrel::test
