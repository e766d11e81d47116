#pragma once

#include "core/common/clock.h"
#include "core/common/task.h"

#include <QNetworkReply>
#include <QPointer>

namespace ondrel {

/// `scaled` for a limit on real input and output, which no test can speed up beyond a point.
std::chrono::milliseconds networkDeadline(std::chrono::milliseconds limit);

/// One HTTP exchange with its time-outs. It is aborted when this object ends.
class HttpTransfer : public QObject {
public:
    HttpTransfer(QNetworkReply* reply, std::chrono::milliseconds silenceLimit);
    ~HttpTransfer() override;

    /// Finishes however the exchange ends.
    const Task<>& finished() const { return m_finished; }
    QNetworkReply* reply() const { return m_reply; }

    /// 0 until the headers have come.
    int status() const;
    bool succeeded() const;
    /// The whole answer has come, whatever its status.
    bool wasAnswered() const;
    /// False when the server cannot have seen the request.
    bool wasSent() const { return m_sent; }
    /// A gateway says that the server behind it is down.
    bool isUnavailable() const;

    /// What to tell the user. Qt's own texts hold the URL, and so never leave this class.
    QString failureText() const;

private:
    void noteActivity();
    void abort();

    QPointer<QNetworkReply> m_reply;
    std::chrono::milliseconds m_silenceLimit;
    Task<> m_finished;
    bool m_sent = false;
    bool m_timedOut = false;
    Timer m_deadline{[this] {
        m_timedOut = true;
        abort();
    }};
};

} // namespace ondrel
