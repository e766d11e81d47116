#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

namespace ondrel {

/// Trades the refresh token for a new pair, once for everybody who needs it at the same time.
class TokenRefreshManager : public QObject {
public:
    static TokenRefreshManager& instance();

    /// Finishes when the stored access token is no longer `expiredToken`. Throws `ApiException`: with code 401 when the
    /// server refuses or the account has changed meanwhile, without a code when the server could not be asked.
    Task<> refresh(QString expiredToken);

    /// The server has ended the stored session. The listener signs the user out and shows the text.
    const Stream<QString>& refused() const { return m_refused; }

private:
    Task<> exchange(quint64 session);

    Task<> m_running;
    quint64 m_runningSession = 0;
    Stream<QString> m_refused;
};

} // namespace ondrel
