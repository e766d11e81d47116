#include "core/network/token_refresh_manager.h"

#include "core/common/process_wide.h"
#include "core/network/api_call.h"
#include "core/network/endpoint_rules.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_storage_helper.h"

namespace ondrel {

SessionEnded::SessionEnded() : ApiException("登录已过期，请重新登录", EnvelopeCode::tokenExpired) {}

TokenRefreshManager& TokenRefreshManager::instance()
{
    static ProcessWide<TokenRefreshManager> one;
    return one.get();
}

Task<> TokenRefreshManager::refresh(QString expiredToken, quint64 session)
{
    if (session != SecureStorageHelper::sessionSerial() || session == m_refusedSession)
        throw SessionEnded();
    if (SecureStorageHelper::tokenNow() != expiredToken)
        co_return;
    if (!m_running.isRunning() || m_runningSession != session) {
        m_runningSession = session;
        m_running = exchange(session);
    }
    co_await m_running;
    if (session != SecureStorageHelper::sessionSerial())
        throw SessionEnded();
}

Task<> TokenRefreshManager::exchange(quint64 session)
{
    const auto used = SecureStorageHelper::refreshTokenNow();
    if (!used)
        endSession(session);

    const ApiReply reply =
        co_await sendApiCall({HttpMethod::Post, "/refreshToken", QJsonObject{{"refreshToken", *used}}});
    if (reply.isRefusal())
        endSession(session);
    const Json data = reply.unwrap();
    const QString accessToken = data["accessToken"].text();
    const QString refreshToken = data.firstFilled("refreshToken").text(*used);
    if (accessToken.isEmpty())
        throw ApiException();

    // The new pair works from memory even when the disk is full, so neither write is waited for. An account that has
    // left meanwhile still needs it for its return.
    const bool stored = SecureStorageHelper::refreshTokenNow() == used;
    if (stored)
        SecureStorageHelper::renewTokens(accessToken, refreshToken);
    MultiAccountManager::renewTokens(*used, accessToken, refreshToken);
    if (stored)
        m_renewed.publish();
}

void TokenRefreshManager::endSession(quint64 session)
{
    if (session == SecureStorageHelper::sessionSerial()) {
        m_refusedSession = session;
        m_refused.publish(SessionEnded().message());
    }
    throw SessionEnded();
}

} // namespace ondrel
