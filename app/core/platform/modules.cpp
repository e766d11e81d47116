#include "core/platform/modules.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ondrel {

QString modulePath(const QString& name)
{
    static const char inThisLibrary = 0;
    Dl_info library{};
    dladdr(&inThisLibrary, &library);
    return QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath() + "/lib" + name + ".so";
}

} // namespace ondrel
