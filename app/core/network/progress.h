#pragma once

#include "core/common/lifetime.h"

namespace ondrel {

/// A progress callback that falls silent when its owner ends. `total` is -1 while it is unknown.
///     uploadFile(file, path, {this, [this](qint64 sent, qint64 total) { ... }});
class Progress {
public:
    Progress() = default;
    Progress(const QObject* owner, std::function<void(qint64 done, qint64 total)> handler)
        : m_owner(detail::lifeOf(owner)), m_handler(std::move(handler))
    {}

    void operator()(qint64 done, qint64 total) const
    {
        if (m_handler && !m_owner->ended)
            m_handler(done, total);
    }

private:
    std::shared_ptr<detail::Life> m_owner;
    std::function<void(qint64, qint64)> m_handler;
};

} // namespace ondrel
