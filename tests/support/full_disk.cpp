/*
 * Sets the soft file size limit to 0 and ignores SIGXFSZ, so that writes fail instead of ending
 * the process.
 */
#include "support/full_disk.h"

#include <csignal>

namespace ondrel::test {

FullDisk::FullDisk()
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_before);
    // The hard limit stays, since an unprivileged process could not raise it again.
    const rlimit none{0, m_before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
}

} // namespace ondrel::test
