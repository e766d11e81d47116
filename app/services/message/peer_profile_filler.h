#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

#include <QSet>

namespace ondrel {

/// Fetches the name and avatar of each peer of whom the store knows nothing: a few at a time, and each once.
class PeerProfileFiller : public AccountBound {
public:
    static PeerProfileFiller& instance();
    PeerProfileFiller();

private:
    void resetForAccount() override;
    Task<> work(QString owner);

    /// (peer id, session id)
    QList<std::pair<QString, QString>> m_waiting;
    QSet<QString> m_asked;
    int m_workers = 0;
};

} // namespace ondrel
