#pragma once

#include "core/common/error.h"
#include "core/common/json.h"

#include <QHash>

#include <chrono>

namespace ondrel::devserver {

using UserId = qint64;

struct Request {
    QByteArray method;
    /// Encoded, without the query.
    QString path;
    /// The decoded segments that stood for the route's "{...}", in order.
    QStringList args;
    /// An object of texts.
    Json query;
    /// Deciphered where it came enciphered.
    Json body;
    bool wasEnciphered = false;
    QByteArray rawBody;
    /// By their names in lower case.
    QHash<QByteArray, QByteArray> headers;
    QString token;
    /// The holder of a valid token, else 0.
    UserId userId = 0;

    /// From the body, else from the query.
    Json param(const char* key) const { return body[key].orElse(query[key]); }
    /// Like `param`, but refuses the request when it is missing.
    Json required(const char* key) const;
    /// A path argument as an id.
    qint64 idArg(int index = 0) const { return args.value(index).toLongLong(); }
};

/// Thrown by a handler to answer with a failing envelope.
class Refusal : public Error {
public:
    explicit Refusal(const QString& message, int code = 500) : Error(message), code(code) {}

    int code;
};

struct Response {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QHash<QByteArray, QByteArray> headers;
    /// The connection closes before the body is whole.
    bool breaksOff = false;
    /// The body comes a byte at a time, each after this pause.
    std::chrono::milliseconds trickle{0};
    /// After `body` come this many bytes of "x", made only as the connection takes them, and then `tail`. The length
    /// is not announced: the connection closes at the end.
    qint64 filling = 0;
    QByteArray tail;

    static Response json(const Json& body) { return {.body = body.toUtf8()}; }
    /// The envelope of a success.
    static Response ok(const QJsonValue& data = {});
    static Response refusal(int code, const QString& message);
    static Response redirect(const QString& url) { return {.status = 307, .headers = {{"Location", url.toUtf8()}}}; }
};

/// The values as a JSON array, in their order.
template <class T>
QJsonArray arrayOf(const QList<T>& values)
{
    QJsonArray array;
    for (const T& value : values)
        array.append(value);
    return array;
}

/// Stands for every path wherever requests are picked by path.
inline const QString anyPath = "*";

/// Whether `path` is `pattern` or lies below it: "/user/find" covers "/user/find/7" but not "/user/findByName".
bool covers(const QString& pattern, const QString& path);

} // namespace ondrel::devserver
