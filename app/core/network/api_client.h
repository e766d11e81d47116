#pragma once

#include "core/common/path.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/network/api_exception.h"
#include "core/network/progress.h"

namespace ondrel {

enum class HttpMethod { Get, Post, Put, Delete };

/// The kind of value that a caller can work with.
enum class Expect { Anything, Object, List };

struct RequestOptions {
    /// Only while the caller waits for it.
    bool showToast = true;
    /// Another kind fails the call, without a toast.
    Expect expect = Expect::Anything;
};

struct ApiCall;

/// The HTTP interface of the service. A call gives the envelope's "data" (the whole envelope when it has none) or
/// throws `ApiException`. Tokens, their refresh, enciphered bodies and the change of domain are handled here.
///     const Json user = co_await ApiClient::instance().get(Path("/user/find").segment(id), {.expect =
///     Expect::Object});
/// A request runs to its end even when its caller has gone, but then shows no toast.
class ApiClient : public QObject {
public:
    static ApiClient& instance();

    Task<Json> get(Path path, RequestOptions options = {});
    /// A null body sends none.
    Task<Json> post(Path path, QJsonValue body = {}, RequestOptions options = {});
    Task<Json> put(Path path, QJsonValue body = {}, RequestOptions options = {});
    Task<Json> remove(Path path, QJsonValue body = {}, RequestOptions options = {});
    Task<Json> request(HttpMethod method, Path path, QJsonValue body = {}, RequestOptions options = {});

    /// Streams a local file as the form field "file".
    Task<Json> uploadFile(QString filePath, Path path, Progress onProgress = {}, RequestOptions options = {});

    /// The texts to show as toasts.
    const Stream<QString>& failureMessages() const { return m_failureMessages; }
    /// The server does not know the stored session: the user belongs on the sign-in page.
    const Stream<>& loginRequired() const { return m_loginRequired; }

private:
    Task<Json> perform(ApiCall call, RequestOptions options);
    void report(const ApiException& failure, bool showToast);

    Stream<QString> m_failureMessages;
    Stream<> m_loginRequired;
};

} // namespace ondrel
