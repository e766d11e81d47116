#pragma once

#include "devserver/http.h"

#include <functional>

namespace ondrel::devserver {

/// Makes the server misbehave on a path (see `covers`) or on `anyPath`. The newest fault that fits a request counts,
/// for the next `times` requests or until it is cleared. The request is logged, but its handler does not run, unless
/// the fault `alter`s its answer.
class Faults {
public:
    static constexpr int always = -1;

    /// An envelope with a failing code.
    void fail(const QString& path, const QString& message = "服务器开小差了", int code = 500, int times = always);
    void failWithStatus(const QString& path, int httpStatus, int times = always);
    /// The connection closes in the middle of the answer.
    void drop(const QString& path, int times = always);
    /// Successes whose data has an absurd shape, and bodies that are no envelope: another one each time.
    void nonsense(const QString& path, int times = always);
    /// A success with this data.
    void answer(const QString& path, const QJsonValue& data, int times = always);
    void respond(const QString& path, const Response& response, int times = always);
    void script(const QString& path, std::function<Response(const Request&)> responder, int times = always);
    /// The handler runs as usual, and `change` rewrites its answer.
    void alter(const QString& path, std::function<Response(const Request&, Response)> change, int times = always);

    /// The handler runs, and the connection closes in the middle of its answer, as a cut link leaves it.
    void loseAnswer(const QString& path, int times = always);
    /// The handler runs as usual, and its answer comes a byte at a time, each after `pause`.
    void trickle(const QString& path, std::chrono::milliseconds pause, int times = always);
    /// A success whose data is a text of about `bytes` bytes, of which the server holds little at a time.
    void flood(const QString& path, qint64 bytes, int times = always);

    /// Requests wait, unhandled, until they are released.
    void stall(const QString& path, int times = always);
    /// The handler runs at once, and its answer waits until it is released: a reply that comes too late.
    void stallAnswer(const QString& path, int times = always);
    /// Ends the stalls on this path; what they held is handled now, in order, and meets the faults that are left.
    void release(const QString& path = anyPath);
    int stalledCount(const QString& path = anyPath) const;

    /// Ends the faults on this path, and releases what was stalled.
    void clear(const QString& path = anyPath);

private:
    friend class Server;

    /// Given the request and a way to have it handled.
    using Responder = std::function<Response(const Request&, const std::function<Response()>&)>;

    struct Fault {
        QString path;
        /// None for a stall.
        Responder responder;
        int remaining;
        /// A stall of the answer, not of the request.
        bool handlesFirst = false;
    };

    struct Held {
        QString path;
        std::function<void()> resume;
    };

    /// Uses up the fault that fits.
    std::optional<Fault> take(const QString& path);

    QList<Fault> m_faults;
    QList<Held> m_held;
};

} // namespace ondrel::devserver
