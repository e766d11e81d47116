#pragma once

#include "core/common/owned.h"

#include <QObject>
#include <QStringList>

namespace ondrel::test {

/// While it lives, files that are handed to the system are recorded instead of opened.
class OpenedFiles {
public:
    OpenedFiles();
    ~OpenedFiles();

    QStringList paths;

private:
    Owned<QObject> m_handler;
};

} // namespace ondrel::test
