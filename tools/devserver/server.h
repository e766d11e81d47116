#pragma once

#include "core/common/owned.h"
#include "devserver/accounts.h"
#include "devserver/faults.h"
#include "devserver/sockets.h"

#include <typeindex>

namespace ondrel::devserver {

class HttpListener;

/// Who may call a route. The paths that the client sends without a token are open to anyone in any case.
enum class Access { SignedIn, Anyone };

/// A function of `const Request&` that gives the envelope's data (anything that makes a QJsonValue, or a `Json`),
/// nothing, or a whole `Response`. It refuses by throwing `Refusal`.
class Handler {
public:
    template <std::invocable<const Request&> Function>
    Handler(Function function)
        : m_run([function = std::move(function)](const Request& request) {
              if constexpr (std::is_void_v<decltype(function(request))>) {
                  function(request);
                  return Response::ok();
              } else {
                  return wrap(function(request));
              }
          })
    {}

    Response operator()(const Request& request) const { return m_run(request); }

private:
    template <class Result>
    static Response wrap(const Result& result)
    {
        if constexpr (std::same_as<Result, Response>)
            return result;
        else if constexpr (std::same_as<Result, Json>)
            return Response::ok(result.value());
        else
            return Response::ok(result);
    }

    std::function<Response(const Request&)> m_run;
};

/// A state that a restart keeps (see `Server::keepIn`): it gives its data as JSON, under the name `keptAs` of the
/// state file, and takes it back from there.
template <class T>
concept Kept = requires(T& state, const T& constant, const Json& saved) {
    { T::keptAs } -> std::convertible_to<const char*>;
    { constant.save() } -> std::convertible_to<QJsonValue>;
    state.load(saved);
};

/// The stand-in for the service: in memory, on loopback, in the thread that made it. It starts with every family of
/// routes/families.inc and no data.
///
///     server.get("/user/find/{id}", [&server](const Request& request) {
///         return server.accounts().at(request.idArg()).profile;
///     });
class Server : public QObject {
public:
    /// HTTP is on `port` and the socket on `socketPort`, by default the next; 0 takes free ones. Throws `Error` when
    /// they are taken.
    explicit Server(quint16 port = 0, std::optional<quint16> socketPort = {});
    ~Server() override;

    QString apiUrl() const { return m_apiUrl; }
    quint16 port() const;
    quint16 socketPort() const;
    static QByteArray bodyKey();
    /// The environment that points a client here.
    QList<std::pair<QByteArray, QString>> settings() const;

    /// "{name}" in a pattern takes one segment into `Request::args`. Of the routes that fit, the one with the fewest
    /// arguments answers, and of those the one added last.
    void get(const QString& pattern, Handler handler, Access access = Access::SignedIn);
    void post(const QString& pattern, Handler handler, Access access = Access::SignedIn);
    void put(const QString& pattern, Handler handler, Access access = Access::SignedIn);
    void remove(const QString& pattern, Handler handler, Access access = Access::SignedIn);

    /// This server's one `T`, made on first use (from `Server&` if it takes one): where a family keeps its data, and
    /// where other families, the demonstration data and tests find it.
    template <class T>
    T& state()
    {
        std::shared_ptr<void>& slot = m_states[typeid(T)];
        if (!slot) {
            std::shared_ptr<T> made;
            if constexpr (std::is_constructible_v<T, Server&>)
                made = std::make_shared<T>(*this);
            else
                made = std::make_shared<T>();
            slot = made;
            if constexpr (Kept<T>)
                keep(
                    T::keptAs, [made] { return QJsonValue(made->save()); },
                    [made](const Json& saved) { made->load(saved); });
        }
        return *static_cast<T*>(slot.get());
    }

    /// From now on the data is written to `path` after each request that changes it, atomically, so that a server
    /// started again, seeded as this one was and at the same address, carries on from there. Where `path` holds the
    /// data of such a server, it replaces this one's, and this gives true; a file that another seed or another address
    /// left, or one that cannot be read, is replaced.
    bool keepIn(const QString& path);
    /// Empty for a server that keeps nothing.
    QString stateFile() const { return m_stateFile; }
    /// Writes the data now, where it has changed since it was last written.
    void save();

    /// An id for anything new, larger than all before it.
    qint64 nextId() { return ++m_lastId; }

    Accounts& accounts() { return m_accounts; }
    Sockets& sockets() { return m_sockets; }
    Faults& faults() { return m_faults; }

    /// The requests received on a path (see `covers`), oldest first.
    QList<Request> requests(const QString& path = anyPath) const;
    int requestCount(const QString& path = anyPath) const { return int(requests(path).size()); }
    /// An empty request when there has been none.
    Request lastRequest(const QString& path = anyPath) const;
    void clearRequests() { m_requests.clear(); }
    /// The processor time that answering requests has taken on this thread, for a measure of the client that shares
    /// the thread to leave out: a real service answers elsewhere.
    double answeringMs() const { return m_answeringMs; }
    /// "METHOD path" of each request for which there was no route.
    const QStringList& unrouted() const { return m_unrouted; }

private:
    using Respond = std::function<void(const Response&)>;

    struct Route {
        QByteArray method;
        QStringList segments;
        Handler handler;
        Access access;
    };

    struct KeptPart {
        QString name;
        std::function<QJsonValue()> save;
        std::function<void(const Json&)> load;
    };

    void keep(const QString& name, std::function<QJsonValue()> save, std::function<void(const Json&)> load);
    QByteArray seedPrint() const;
    void addRoute(const QByteArray& method, const QString& pattern, Handler handler, Access access);
    void receive(Request request, const Respond& respond);
    void dispatch(const Request& request, const Respond& respond);
    Response handle(const Request& request, const Faults::Responder& responder);
    Response route(Request request);

    Accounts m_accounts;
    Sockets m_sockets;
    Faults m_faults;
    std::map<std::type_index, std::shared_ptr<void>> m_states;
    QList<Route> m_routes;
    QList<Request> m_requests;
    QStringList m_unrouted;
    qint64 m_lastId = 100000;
    double m_answeringMs = 0;
    Owned<HttpListener> m_listener;
    QString m_apiUrl;
    QList<KeptPart> m_kept;
    QString m_stateFile;
    QByteArray m_seedPrint;
    QByteArray m_written;
    /// What the state file holds for states that are not made yet.
    QJsonObject m_unclaimed;
};

} // namespace ondrel::devserver
