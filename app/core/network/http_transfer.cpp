/*
 * Watches one network reply and aborts it when it stays silent too long. A single timer serves
 * three phases in turn: waiting for a free connection, connecting, and exchanging data, where each
 * sign of life starts it afresh. The reply's signals drive these phases, and its end stops the
 * timer and completes the task that callers await.
 */
#include "core/network/http_transfer.h"

#include "core/network/api_exception.h"

#include <QCoreApplication>

namespace ondrel {

namespace {
constexpr auto connectLimit = 10s;
/// A request may wait for a free connection behind others that use up their whole time.
constexpr int queueAllowance = 4;
} // namespace

// Scaling never brings a limit below 2 s, or below the limit itself when that is shorter: 30 s
// scaled to 300 ms gives 2 s.
std::chrono::milliseconds networkDeadline(std::chrono::milliseconds limit)
{
    return std::max(scaled(limit), std::min<std::chrono::milliseconds>(limit, 2s));
}

HttpTransfer::HttpTransfer(QNetworkReply* reply, std::chrono::milliseconds silenceLimit)
    : m_reply(reply), m_silenceLimit(networkDeadline(silenceLimit))
{
    const Completer<> done;
    m_finished = done.task();
    connect(reply, &QNetworkReply::finished, this, [this, done] {
        m_deadline.stop();
        done.complete();
    });
    connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { m_deadline.once(std::min(networkDeadline(connectLimit), m_silenceLimit)); });
    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::noteActivity);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::noteActivity);
    for (const auto progress : {&QNetworkReply::uploadProgress, &QNetworkReply::downloadProgress})
        connect(reply, progress, this, [this](qint64 bytes) {
            // A report of 0 bytes proves no traffic, so it must not mark the request as sent.
            if (bytes > 0)
                noteActivity();
        });
    // With a silence limit of 30 s the request may queue for 120 s. A reused connection skips the
    // connecting phase, and the first activity then sets the normal limit.
    m_deadline.once(m_silenceLimit * queueAllowance);
}

HttpTransfer::~HttpTransfer()
{
    if (!m_reply)
        return;
    // Comes before the abort, which emits `finished` at once and would call back into this object
    // during its destruction.
    m_reply->disconnect(this);
    if (m_reply->isRunning())
        abort();
    m_reply->deleteLater();
}

void HttpTransfer::abort()
{
    m_reply->abort();
    // What the network thread had already sent would fail the reply a second time, and Qt warns of that.
    QCoreApplication::removePostedEvents(m_reply, QEvent::MetaCall);
}

void HttpTransfer::noteActivity()
{
    m_sent = true;
    // A signal that arrives after the end must not start the timer again.
    if (m_reply->isRunning())
        m_deadline.once(m_silenceLimit);
}

int HttpTransfer::status() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool HttpTransfer::succeeded() const
{
    return m_reply->error() == QNetworkReply::NoError && status() / 100 == 2;
}

bool HttpTransfer::wasAnswered() const
{
    // An error page such as 404 counts, but not one cut short by the time-out. A 200 whose body
    // broke off has neither success nor a status of 400 and so does not count.
    return succeeded() || (status() >= 400 && !m_timedOut);
}

bool HttpTransfer::isUnavailable() const
{
    return status() >= 502 && status() <= 504;
}

QString HttpTransfer::failureText() const
{
    if (isUnavailable())
        return "服务器正在维护中，请稍后再试";
    if (m_timedOut || m_reply->error() == QNetworkReply::TimeoutError)
        return "网络连接超时，请重试";
    return connectionFailure;
}

} // namespace ondrel
