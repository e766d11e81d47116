#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "core/network/api_exception.h"

namespace ondrel {

/// The session for which a call was made is over: the server has refused to renew it, or its account has left.
class SessionEnded : public ApiException {
public:
    SessionEnded();
};

/// Trades the refresh token for a new pair, once for everybody who needs it at the same time.
class TokenRefreshManager : public QObject {
public:
    static TokenRefreshManager& instance();

    /// Finishes when `session` (a `sessionSerial`) has another access token than the expired one. Throws
    /// `SessionEnded`, or a plain `ApiException` when the server could not be asked.
    Task<> refresh(QString expiredToken, quint64 session);

    /// The server has ended the stored session. The listener signs the user out and shows the text.
    const Stream<QString>& refused() const { return m_refused; }
    /// The stored session has a new access token.
    const Stream<>& renewed() const { return m_renewed; }

private:
    Task<> exchange(quint64 session);
    [[noreturn]] void endSession(quint64 session);

    Task<> m_running;
    quint64 m_runningSession = 0;
    std::optional<quint64> m_refusedSession;
    Stream<QString> m_refused;
    Stream<> m_renewed;
};

} // namespace ondrel
