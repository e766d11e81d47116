#include "support/devserver.h"

#include "core/network/secure_storage_helper.h"
#include "support/test.h"

namespace ondrel::test {

devserver::Server& startDevserver(Seed seed)
{
    auto* server = new devserver::Server;
    // Not process-wide, so that it outlives a client that a test shuts down and starts again.
    atTestEnd([server] { delete server; });
    for (const auto& [name, value] : server->settings())
        qputenv(name.constData(), value.toUtf8());
    if (seed == Seed::Accounts)
        devserver::demo::seedAccounts(*server);
    if (seed == Seed::Everything)
        devserver::demo::seedEverything(*server);
    return *server;
}

devserver::Tokens storeSession(devserver::Server& server, devserver::UserId user)
{
    const devserver::Tokens tokens = server.accounts().issueTokens(user);
    await(SecureStorageHelper::switchSession(QString::number(user), tokens.accessToken, tokens.refreshToken));
    return tokens;
}

} // namespace ondrel::test
