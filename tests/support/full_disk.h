#pragma once

#include <QtGlobal>

#include <sys/resource.h>

namespace ondrel::test {

/// While it lives, this process can write to no file, as on a full disk.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    Q_DISABLE_COPY_MOVE(FullDisk)

private:
    rlimit m_before{};
};

} // namespace ondrel::test
