/*
 * Takes each request from the listener to its answer. receive finds the user, opens the body and
 * records the request; dispatch applies a planned fault, which may hold the request or its answer;
 * handle turns exceptions into refusals; route picks the handler, checks access and encipherment
 * and runs it. The constructor binds the port before the route families are added, since these
 * already use the server. State is saved before an answer goes out.
 */
#include "devserver/server.h"

#include "core/network/body_cipher.h"
#include "core/network/endpoint_rules.h"
#include "devserver/http_listener.h"
#include "devserver/routes/routes.h"

namespace ondrel::devserver {

namespace {

// Counts only the processor time of the calling thread, so waiting and other threads do not add to
// it.
double threadMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// The arguments, when the segments fit the pattern.
std::optional<QStringList> match(const QStringList& pattern, const QStringList& segments)
{
    // The counts must be equal, so an argument never spans several segments.
    if (pattern.size() != segments.size())
        return std::nullopt;
    QStringList args;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Decoding comes after the split, so an encoded slash stays inside its argument.
        const QString segment = QUrl::fromPercentEncoding(segments[i].toUtf8());
        if (pattern[i].startsWith('{'))
            args.append(segment);
        else if (pattern[i] != segment)
            return std::nullopt;
    }
    return args;
}

// Relies on receive having set the user: a missing token and a token without a holder are refused
// with different codes.
void checkAccess(const Request& request, Access access)
{
    if (access == Access::Anyone || !EndpointRules::carriesToken(request.path))
        return;
    if (request.token.isEmpty())
        throw Refusal("未登录", EnvelopeCode::notSignedIn);
    if (request.userId == 0)
        throw Refusal("登录已过期", EnvelopeCode::tokenExpired);
}

// An empty body passes, as there is nothing to encipher. The flag is set only in receive, so a
// body that could not be opened is refused here too.
void checkCipher(const Request& request)
{
    if (EndpointRules::isEnciphered(request.path) && !request.rawBody.isEmpty() && !request.wasEnciphered)
        throw Refusal("请求体未加密或无法解密");
}

} // namespace

Server::Server(quint16 port, std::optional<quint16> socketPort)
    : m_sockets(m_accounts, socketPort.value_or(port ? port + 1 : 0)),
      m_listener(makeOwned<HttpListener>(std::bind_front(&Server::receive, this)))
{
    const quint16 bound = m_listener->listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        throw Error(QString("cannot listen on port %1").arg(port));
    // Built from the port actually bound, which differs from the requested one when that is 0.
    // port() reads it back from here.
    m_apiUrl = QString("http://127.0.0.1:%1").arg(bound);
    keep("accounts", [this] { return m_accounts.save(); }, [this](const Json& saved) { m_accounts.load(saved); });
    // When the saved data has no number, the counter keeps its present value.
    keep("lastId", [this] { return m_lastId; }, [this](const Json& saved) { m_lastId = saved.integer(m_lastId); });
    // Families call state() and publish files while they add routes, so the address and the kept
    // parts above have to be in place.
    addAllRoutes(*this);
}

// Defined here because the header only declares HttpListener, and destroying the owned listener
// needs the full type.
Server::~Server() = default;

quint16 Server::port() const
{
    return quint16(QUrl(m_apiUrl).port());
}

quint16 Server::socketPort() const
{
    return quint16(QUrl(m_sockets.url()).port());
}

// The client gets this key as hex through settings, and receive opens bodies with it, so both must
// use this one function.
QByteArray Server::bodyKey()
{
    return "for development!";
}

QList<std::pair<QByteArray, QString>> Server::settings() const
{
    // Names ending in .invalid are reserved and never resolve, so requests to those hosts cannot
    // reach a real one.
    return {
        {"ONDREL_API_URL", m_apiUrl},
        {"ONDREL_WS_URL", m_sockets.url()},
        {"ONDREL_BODY_KEY", QString::fromLatin1(bodyKey().toHex())},
        {"ONDREL_DOWNLOAD_URL", m_apiUrl},
        {"ONDREL_STORAGE_HOST", "storage.ondrel.invalid"},
        {"ONDREL_CDN_HOST", QUrl(m_apiUrl).authority()},
        {"ONDREL_OUTSIDE_AVATAR_HOST", "avatars.ondrel.invalid"},
        {"ONDREL_CARTOON_AVATAR_URL", m_apiUrl},
        {"ONDREL_QR_LINK_URL", "http://" + QUrl(m_apiUrl).host() + ":8888"},
        {"ONDREL_TRACE_URL", m_apiUrl},
        {"ONDREL_SPEED_TEST_URL", m_apiUrl},
    };
}

void Server::get(const QString& pattern, Handler handler, Access access)
{
    addRoute("GET", pattern, std::move(handler), access);
}

void Server::post(const QString& pattern, Handler handler, Access access)
{
    addRoute("POST", pattern, std::move(handler), access);
}

void Server::put(const QString& pattern, Handler handler, Access access)
{
    addRoute("PUT", pattern, std::move(handler), access);
}

void Server::remove(const QString& pattern, Handler handler, Access access)
{
    addRoute("DELETE", pattern, std::move(handler), access);
}

void Server::addRoute(const QByteArray& method, const QString& pattern, Handler handler, Access access)
{
    m_routes.append({method, pattern.split('/'), std::move(handler), access});
}

QList<Request> Server::requests(const QString& path) const
{
    QList<Request> found;
    std::ranges::copy_if(m_requests, std::back_inserter(found),
                         [&](const Request& request) { return covers(path, request.path); });
    return found;
}

Request Server::lastRequest(const QString& path) const
{
    const QList<Request> found = requests(path);
    // With no requests the index is -1, for which QList::value gives a default Request.
    return found.value(found.size() - 1);
}

void Server::receive(Request request, const Respond& respond)
{
    const double start = threadMs();
    request.token = QString::fromUtf8(request.headers.value("accesstoken"));
    request.userId = m_accounts.holderOf(request.token);
    if (request.headers.value("content-type").startsWith("application/json")) {
        const Json sent = Json::parse(request.rawBody);
        const auto body = BodyCipher::unseal(sent, bodyKey());
        request.body = body.value_or(Json());
        // True only for a body that came sealed and could be opened. When opening fails, the
        // handler's body stays empty.
        request.wasEnciphered = body && BodyCipher::isSealed(sent);
    }
    // Recorded before dispatch, so requests that a fault holds or answers are counted as well.
    m_requests.append(request);
    // Whatever has been answered is in the state file, however the server ends.
    dispatch(request, [this, respond](const Response& response) {
        save();
        respond(response);
    });
    // Covers only the work done during this call; a held request that is released later falls
    // outside it.
    m_answeringMs += threadMs() - start;
}

void Server::dispatch(const Request& request, const Respond& respond)
{
    const auto fault = m_faults.take(request.path);
    // A fault with neither a responder nor handlesFirst holds the request before any handler has
    // run. Its release dispatches it again, and so takes the next fault for the path if there is
    // one.
    if (fault && !fault->responder && !fault->handlesFirst) {
        m_faults.m_held.append({request.path, [this, request, respond] { dispatch(request, respond); }});
        return;
    }
    const Response response = handle(request, fault ? fault->responder : Faults::Responder());
    // The handler has already run, so its effects are in place while only the answer waits.
    if (fault && fault->handlesFirst)
        m_faults.m_held.append({request.path, [respond, response] { respond(response); }});
    else
        respond(response);
}

Response Server::handle(const Request& request, const Faults::Responder& responder)
{
    try {
        // A responder gets the normal routing as a function, and may call it or answer without it.
        return responder ? responder(request, [&] { return route(request); }) : route(request);
    } catch (const Refusal& refusal) {
        return Response::refusal(refusal.code, refusal.message());
    } catch (const std::exception& error) {
        // Other failures become an answer with code 500 and a log line, so one broken handler does
        // not stop the server.
        qWarning("The handler of %s failed: %s", qPrintable(request.path), error.what());
        return Response::refusal(500, errorText(error));
    }
}

Response Server::route(Request request)
{
    // HEAD has no routes of its own and uses those of GET.
    const QByteArray method = request.method == "HEAD" ? "GET" : request.method;
    const QStringList segments = request.path.split('/');
    // A copy, because a handler may add routes.
    std::optional<Route> best;
    for (const Route& candidate : std::as_const(m_routes)) {
        const auto args = candidate.method == method ? match(candidate.segments, segments) : std::nullopt;
        // Fewer arguments win, and on a tie the later route does, which lets a route be replaced
        // by adding it again. For /user/find/me, a literal route beats /user/find/{id} whichever
        // was added first. request.args always belongs to the best route so far.
        if (args && (!best || args->size() <= request.args.size())) {
            best = candidate;
            request.args = *args;
        }
    }
    if (!best) {
        m_unrouted.append(QString::fromLatin1(request.method) + ' ' + request.path);
        Response missing = Response::refusal(404, "开发服务器没有此接口: " + m_unrouted.last());
        missing.status = 404;
        return missing;
    }
    // Access depends on the route, so it is checked only now; an unknown path gets its 404 even
    // without a token.
    checkAccess(request, best->access);
    checkCipher(request);
    return best->handler(request);
}

} // namespace ondrel::devserver
