#pragma once

#include "core/network/api_client.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/token_refresh_manager.h"
#include "support/devserver.h"
#include "support/test.h"

#include <QFile>

namespace ondrel::test {

using devserver::Request;
using devserver::Response;
using devserver::demo::me;

/// A signed-in client, and what it tells the layers above.
class NetworkTest : public testing::Test {
protected:
    NetworkTest()
    {
        api.failureMessages().listen(&owner, [this](const QString& text) { toasts.append(text); });
        api.loginRequired().listen(&owner, [this] { ++loginRequests; });
        TokenRefreshManager::instance().refused().listen(&owner, [this] { ++refusals; });
    }

    devserver::Server& server = startDevserver();
    devserver::Tokens tokens = storeSession(server);
    ApiClient& api = ApiClient::instance();
    QObject owner;
    QStringList toasts;
    int loginRequests = 0;
    int refusals = 0;
};

template <class T>
ApiException failureOf(const Task<T>& task)
{
    try {
        await(task);
    } catch (const ApiException& failure) {
        return failure;
    }
    return ApiException("it succeeded");
}

inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A privileged port of a service long gone: nothing listens there.
inline const QString deadHost = "127.0.0.1:1";

} // namespace ondrel::test
