#include "http_transfer.h"

#include "core/network/api_exception.h"

#include <QCoreApplication>

namespace ondrel {

namespace {
constexpr auto connectLimit = 10s;
/// A request may wait for a free connection behind others that use up their whole time.
constexpr int queueAllowance = 4;
constexpr qint64 readAhead = 1 << 20;
} // namespace

HttpTransfer::HttpTransfer(QNetworkReply* reply, TransferLimits limits) : m_reply(reply), m_limits(limits)
{
    // The network thread reads ahead only this far, so that a busy UI thread never lets an answer pile up unread.
    reply->setReadBufferSize(readAhead);
    // A timer takes no more than this, and a test may stretch the time a thousandfold.
    constexpr std::chrono::milliseconds longestWait(std::numeric_limits<int>::max() / queueAllowance);
    m_limits.deadline = std::min(networkDeadline(m_limits.deadline), longestWait);
    if (m_limits.silence)
        m_limits.silence = std::min(networkDeadline(*m_limits.silence), m_limits.deadline);
    const Completer<> done;
    m_finished = done.task();
    connect(reply, &QNetworkReply::finished, this, [this, done] {
        m_deadline.stop();
        m_wait.stop();
        read();
        m_cutShort = m_reply->error() == QNetworkReply::NoError && isShorterThanAnnounced();
        m_body = m_pieces.join();
        m_pieces.clear();
        done.complete();
    });
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (!m_deadline.isActive())
            m_deadline.once(m_limits.deadline);
        m_wait.once(std::min(networkDeadline(connectLimit), m_limits.deadline));
    });
    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::noteActivity);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::checkAnnouncedSize);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 bytes) {
        if (bytes > 0)
            noteActivity();
    });
    connect(reply, &QIODevice::readyRead, this, &HttpTransfer::read);
    m_wait.once(m_limits.deadline * queueAllowance);
}

HttpTransfer::~HttpTransfer()
{
    if (!m_reply)
        return;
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
    if (!m_reply->isRunning())
        return;
    // The clock of the whole starts once, however slowly the bytes come after.
    if (!m_deadline.isActive())
        m_deadline.once(m_limits.deadline);
    if (m_limits.silence)
        m_wait.once(*m_limits.silence);
    else
        m_wait.stop();
}

void HttpTransfer::read()
{
    if (!m_reply->isOpen()) // aborted
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    noteActivity();
    m_received += chunk.size();
    if (m_limits.maxBytes && m_received > *m_limits.maxBytes) {
        m_tooLarge = true;
        m_pieces.clear();
        return abort();
    }
    take(chunk);
}

void HttpTransfer::checkAnnouncedSize()
{
    noteActivity();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_limits.maxBytes && length.isValid() && length.toLongLong() > *m_limits.maxBytes) {
        m_tooLarge = true;
        abort();
    }
}

void HttpTransfer::giveUp()
{
    m_timedOut = true;
    abort();
}

int HttpTransfer::status() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool HttpTransfer::isShorterThanAnnounced() const
{
    // Qt drops the length of a body that it decompresses, and no body follows these. After a redirect it may keep the
    // length that the redirect announced for its own body, so an answer that followed one is not measured.
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && m_received < announced.toLongLong() && m_reply->url() == m_reply->request().url() &&
           m_reply->operation() != QNetworkAccessManager::HeadOperation && status() != 204 && status() != 304;
}

bool HttpTransfer::succeeded() const
{
    return m_reply->error() == QNetworkReply::NoError && !m_cutShort && status() / 100 == 2;
}

bool HttpTransfer::wasAnswered() const
{
    return succeeded() || (status() >= 400 && !m_timedOut && !m_tooLarge && !m_cutShort);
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
    if (m_tooLarge)
        return ApiException().message();
    return connectionFailure;
}

} // namespace ondrel
