#include "core/platform/modules.h"

#include "core/common/log.h"
#include "core/platform/patch_slots.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ondrel {

QString modulePath(const QString& name)
{
    static const char inThisLibrary = 0;
    Dl_info library{};
    dladdr(&inThisLibrary, &library);
    const QString folder = QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath();
    const QString file = "lib" + name + ".so";
    // A code patch's module is checked against the patch's manifest before it is opened.
    if (QFileInfo::exists(folder + '/' + PatchSlots::manifestName))
        if (const QString problem = PatchSlots::verifyFolder(folder, {file}); !problem.isEmpty()) {
            debugLog("[Patch] %1", problem);
            return {};
        }
    return folder + '/' + file;
}

} // namespace ondrel
