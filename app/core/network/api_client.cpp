#include "core/network/api_client.h"

#include "core/common/process_wide.h"
#include "core/network/api_call.h"
#include "core/network/endpoint_rules.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/token_refresh_manager.h"

namespace ondrel {

namespace {

constexpr int maxRefreshes = 2;

Task<Json> sendInSession(ApiCall call, quint64 session)
{
    for (int refreshes = 0;; ++refreshes) {
        if (EndpointRules::carriesToken(call.path.path()))
            call.token = SecureStorageHelper::tokenNow().value_or(QString());
        const ApiReply reply = co_await sendApiCall(call);
        if (reply.code() == EnvelopeCode::notSignedIn)
            throw ApiException("请先登录", reply.code());
        if (reply.code() != EnvelopeCode::tokenExpired || call.token.isEmpty() || refreshes == maxRefreshes)
            co_return reply.unwrap();
        co_await TokenRefreshManager::instance().refresh(call.token, session);
    }
}

bool meets(const Json& data, Expect expectation)
{
    return expectation == Expect::Anything || (expectation == Expect::Object ? data.isObject() : data.isArray());
}

} // namespace

ApiClient& ApiClient::instance()
{
    static ProcessWide<ApiClient> one;
    return one.get();
}

Task<Json> ApiClient::get(Path path, RequestOptions options)
{
    return request(HttpMethod::Get, std::move(path), {}, options);
}

Task<Json> ApiClient::post(Path path, QJsonValue body, RequestOptions options)
{
    return request(HttpMethod::Post, std::move(path), std::move(body), options);
}

Task<Json> ApiClient::put(Path path, QJsonValue body, RequestOptions options)
{
    return request(HttpMethod::Put, std::move(path), std::move(body), options);
}

Task<Json> ApiClient::remove(Path path, QJsonValue body, RequestOptions options)
{
    return request(HttpMethod::Delete, std::move(path), std::move(body), options);
}

Task<Json> ApiClient::request(HttpMethod method, Path path, QJsonValue body, RequestOptions options)
{
    return perform({method, std::move(path), std::move(body)}, options);
}

Task<Json> ApiClient::uploadFile(QString filePath, Path path, Progress onProgress, RequestOptions options)
{
    return perform({HttpMethod::Post, std::move(path), {}, std::move(filePath), std::move(onProgress)}, options);
}

Task<Json> ApiClient::perform(ApiCall call, RequestOptions options)
{
    co_await SecureStorageHelper::load();
    const quint64 session = SecureStorageHelper::sessionSerial();
    Json data;
    std::exception_ptr error;
    std::optional<ApiException> failed;
    try {
        data = co_await sendInSession(std::move(call), session);
    } catch (const SessionEnded&) {
        throw; // whoever signs the user out says so, once
    } catch (const ApiException& failure) {
        error = std::current_exception();
        failed = failure;
    }
    if (error) {
        // A page that has closed shows nothing of its requests.
        if (session == SecureStorageHelper::sessionSerial())
            report(*failed, options.showToast && co_await isAwaited());
        std::rethrow_exception(error);
    }
    if (!meets(data, options.expect))
        throw ApiException("服务器返回的数据格式有误");
    co_return data;
}

void ApiClient::report(const ApiException& failure, bool showToast)
{
    if (failure.code() != EnvelopeCode::notSignedIn) {
        if (showToast)
            m_failureMessages.publish(failure.message());
    } else if (SecureStorageHelper::tokenNow()) {
        m_failureMessages.publish(failure.message());
        m_loginRequired.publish();
    }
}

} // namespace ondrel
