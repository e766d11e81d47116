/*
 * Sends one API call over HTTP and turns the answer into an ApiReply. sendApiCall has start build
 * the request, with calls that carry a file going through startUpload, then waits for the
 * HttpTransfer to finish. After that suitsAnotherDomain decides whether the call goes out a second
 * time through another domain, and otherwise readReply decodes the body or throws. The base
 * address is read anew for each attempt, so a call holds no finished URL of its own.
 */
#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/network/app_env.h"
#include "core/network/body_cipher.h"
#include "core/network/domain_manager.h"
#include "core/network/endpoint_rules.h"
#include "http_transfer.h"
#include "network.h"

#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>

namespace ondrel::net {

namespace {

constexpr auto uploadTimeout = 600s;
/// Up to here parsing takes less time than handing it to another thread.
constexpr qsizetype largeReply = 32 << 10;

QNetworkAccessManager& network()
{
    static ProcessWide<QNetworkAccessManager> one;
    return one.get();
}

QNetworkRequest requestFor(const ApiCall& call)
{
    const QString base = AppEnv::apiUrl();
    if (base.isEmpty())
        throw ApiException(AppEnv::problemWith("ONDREL_API_URL"));
    // The path is glued straight onto the base, so without its leading slash it could run on into
    // the host name.
    if (!call.path.isValid() || !call.path.path().startsWith('/'))
        throw ApiException("请求参数无效");

    QNetworkRequest request(QUrl(base + call.path.toString()));
    // A redirect keeps the headers, so one that leads elsewhere would give the token away.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!call.token.isEmpty())
        request.setRawHeader("accessToken", call.token.toUtf8());
    return request;
}

// An absent body gives no bytes at all, which start sends as a request without a body. Where the
// endpoint wants a sealed body, a missing key ends the call before anything is sent, so the body
// never goes out in the clear instead.
QByteArray encodedBody(const ApiCall& call)
{
    const Json body(call.body);
    if (!body.isPresent())
        return {};
    if (!EndpointRules::isEnciphered(call.path.path()))
        return body.toUtf8();
    const QByteArray key = AppEnv::bodyKey();
    if (key.isEmpty())
        throw ApiException(AppEnv::problemWith("ONDREL_BODY_KEY"));
    return Json(BodyCipher::seal(body, key)).toUtf8();
}

// The file is a child of the form, because a QHttpPart does not own its device. It therefore lives
// as long as the form and goes with it when this throws.
std::unique_ptr<QHttpMultiPart> formWith(const QString& filePath)
{
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    auto* file = new QFile(filePath, form.get());
    if (!QFileInfo(filePath).isFile() || !file->open(QIODevice::ReadOnly))
        throw ApiException("上传失败");

    // Only the last component is sent, whichever slash divides the path. Quotes and line breaks
    // would end the quoted header value, so `a"b.txt` goes out as `a%22b.txt`.
    QByteArray name = filePath.section('/', -1).section('\\', -1).toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    QHttpPart part;
    part.setRawHeader("Content-Disposition", R"(form-data; name="file"; filename=")" + name + '"');
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension).name());
    part.setBodyDevice(file);
    form->append(part);
    return form;
}

QNetworkReply* startUpload(const ApiCall& call)
{
    auto form = formWith(*call.filePath);
    QNetworkReply* reply = network().post(requestFor(call), form.get());
    // The reply reads from the form while it uploads, so it becomes the owner. Until here the
    // unique_ptr holds the form, since requestFor may throw.
    form.release()->setParent(reply);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [report = call.onProgress](qint64 sent, qint64 total) {
                         // Qt ends every upload with 0 of 0.
                         if (total > 0)
                             report(sent, total);
                     });
    return reply;
}

QNetworkReply* start(const ApiCall& call)
{
    if (call.filePath)
        return startUpload(call);
    QNetworkRequest request = requestFor(call);
    if (call.method == HttpMethod::Get)
        return network().get(request);
    // GET has returned above, so whatever is neither POST nor PUT goes out as DELETE.
    const QByteArray verb = call.method == HttpMethod::Post  ? "POST"
                            : call.method == HttpMethod::Put ? "PUT"
                                                             : "DELETE";
    const QByteArray body = encodedBody(call);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // Given an empty body instead of none, Qt never tells that the request has been sent.
    return body.isEmpty() ? network().sendCustomRequest(request, verb)
                          : network().sendCustomRequest(request, verb, body);
}

/// A change that may have reached the server is not made a second time.
bool suitsAnotherDomain(const ApiCall& call, const HttpTransfer& transfer)
{
    if (EndpointRules::isSentOnce(call.path.path()))
        return !transfer.wasSent() && !transfer.wasAnswered();
    // An answer such as 400 or 500 stands, while 502 to 504 lets even a POST try the other domain.
    if (transfer.wasAnswered())
        return transfer.isUnavailable();
    // Our own abort, on a timeout or an oversized answer, shows as a cancelled operation. A GET
    // that was sent and then lost its connection is repeated, but one that was sent and timed out
    // is not.
    const bool brokeOff = transfer.reply()->error() != QNetworkReply::OperationCanceledError;
    return !transfer.wasSent() || (call.method == HttpMethod::Get && brokeOff);
}

// Text that is not JSON becomes a JSON string, and an empty body or a bare `null` becomes an
// absent value. Parsed JSON must get through unsealMessage, or the call fails.
Json decode(const QByteArray& bytes)
{
    const Json parsed = Json::parse(bytes);
    if (!parsed.isPresent())
        return bytes.isEmpty() || bytes == "null" ? Json() : Json(QString::fromUtf8(bytes));
    if (const auto body = BodyCipher::unsealMessage(parsed, AppEnv::bodyKey()))
        return *body;
    throw ApiException();
}

// Takes a pointer, so the transfer must outlive this coroutine; sendApiCall awaits it while its
// transfer is still in scope.
Task<ApiReply> readReply(const HttpTransfer* transfer)
{
    if (!transfer->wasAnswered() || transfer->isUnavailable())
        throw ApiException(transfer->failureText());
    const QByteArray& bytes = transfer->body();
    ApiReply reply;
    if (bytes.size() < largeReply)
        reply.body = decode(bytes);
    else
        reply.body = co_await runInBackground([bytes] { return decode(bytes); });
    // Behind an HTTP error only the server's own refusal counts as an answer.
    if (!transfer->succeeded() && !reply.isRefusal())
        throw ApiException(transfer->failureText());
    co_return reply;
}

} // namespace

Task<ApiReply> sendApiCall(ApiCall call)
{
    const TransferLimits limits{
        .deadline = call.filePath ? uploadTimeout : EndpointRules::timeout(call.path.path()),
        .maxBytes = EndpointRules::maxReplyBytes(call.path.path()),
    };
    // At most two attempts, and only one when a single address is configured.
    for (bool mayRetry = AppEnv::apiUrls().size() > 1;; mayRetry = false) {
        // Noted before the wait, as another call may change the current domain meanwhile and
        // switchFrom must be told which one this attempt began with.
        const int domain = DomainManager::instance().current();
        const HttpTransfer transfer(start(call), limits);
        co_await transfer.finished();
        if (!transfer.succeeded())
            debugLog("[ApiClient.request] failed with status %1, error %2", QString::number(transfer.status()),
                     QString::number(transfer.reply()->error()));
        if (!mayRetry || !suitsAnotherDomain(call, transfer))
            co_return co_await readReply(&transfer);
        DomainManager::instance().switchFrom(domain);
    }
}

} // namespace ondrel::net
