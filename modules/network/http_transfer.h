#pragma once

#include "core/common/clock.h"
#include "core/common/task.h"

#include <QNetworkReply>
#include <QPointer>

namespace ondrel {

/// What one exchange may take.
struct TransferLimits {
    /// For all of it, from the moment the request leaves the queue to the last byte of the answer.
    std::chrono::milliseconds deadline;
    /// How long the server may stay silent meanwhile; unset, only the deadline counts.
    std::optional<std::chrono::milliseconds> silence;
    /// Bytes of the answer's body, announced or come; unset is unlimited.
    std::optional<qint64> maxBytes;
};

/// One HTTP exchange with its time-outs and its size limit. It reads the body as it comes. It is aborted when this
/// object ends.
class HttpTransfer : public QObject {
public:
    HttpTransfer(QNetworkReply* reply, TransferLimits limits);
    ~HttpTransfer() override;

    /// Finishes however the exchange ends.
    const Task<>& finished() const { return m_finished; }
    QNetworkReply* reply() const { return m_reply; }
    /// What `take` has kept, once finished.
    const QByteArray& body() const { return m_body; }

    /// 0 until the headers have come.
    int status() const;
    /// An answer that came shorter than its announced length has not: Qt now and then ends one that the connection
    /// cut short as if it were whole, when the answer comes before the request has quite left.
    bool succeeded() const;
    /// The whole answer has come, whatever its status.
    bool wasAnswered() const;
    /// False when the server cannot have seen the request.
    bool wasSent() const { return m_sent; }
    /// A gateway says that the server behind it is down.
    bool isUnavailable() const;
    /// The answer was given up for passing `maxBytes`.
    bool isTooLarge() const { return m_tooLarge; }

    /// What to tell the user. Qt's own texts hold the URL, and so never leave this class.
    QString failureText() const;

protected:
    /// Takes each piece of the body; by default keeps it for `body`.
    virtual void take(const QByteArray& chunk) { m_pieces.append(chunk); }
    void abort();

private:
    void noteActivity();
    void read();
    void checkAnnouncedSize();
    bool isShorterThanAnnounced() const;
    void giveUp();

    QPointer<QNetworkReply> m_reply;
    TransferLimits m_limits;
    Task<> m_finished;
    /// Joined only at the end, since growing one array would copy it again and again.
    QByteArrayList m_pieces;
    QByteArray m_body;
    qint64 m_received = 0;
    bool m_sent = false;
    bool m_timedOut = false;
    bool m_tooLarge = false;
    bool m_cutShort = false;
    /// For the whole exchange.
    Timer m_deadline{[this] { giveUp(); }};
    /// For the queue, the connection and the silences.
    Timer m_wait{[this] { giveUp(); }};
};

} // namespace ondrel
