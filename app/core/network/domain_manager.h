#pragma once

#include <QString>

namespace ondrel {

/// Which of the service's domains is in use. HTTP and the socket move together.
class DomainManager {
public:
    static DomainManager& instance();

    QString apiUrl() const;
    QString wsUrl() const;

    /// Names the domain in use, for `switchFrom`.
    int current() const { return m_current; }
    /// Moves on from a domain that failed, unless somebody else has done so already.
    void switchFrom(int failed);

private:
    int m_current = 0;
};

} // namespace ondrel
