#include "core/platform/modules.h"

#include "core/common/log.h"
#include "core/platform/patch_slots.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace ondrel {

namespace {

std::atomic<int> patch = 0;
/// Set before any module is asked for, and not changed while one is.
QByteArray provedManifest;

} // namespace

void setModulePatch(int number, const char* manifest)
{
    provedManifest = manifest != nullptr ? QByteArray(manifest) : QByteArray();
    patch = number;
}

QString modulePath(const QString& name)
{
    const QString file = "lib" + name + ".so";
    if (patch == 0) {
        static const char inThisLibrary = 0;
        Dl_info library{};
        dladdr(&inThisLibrary, &library);
        return QFileInfo(QFile::decodeName(library.dli_fname)).absolutePath() + '/' + file;
    }
    // Checked once a run: the open file stays for the loader, and a module may be asked for from any thread.
    static std::mutex guard;
    static QHash<QString, QString> opened;
    const std::scoped_lock lock(guard);
    const QString key = QString::number(patch) + '/' + file;
    if (const auto found = opened.constFind(key); found != opened.cend())
        return *found;
    QString problem;
    const int checked = PatchSlots::openChecked(PatchSlots::folderOf(patch), file, provedManifest, problem);
    if (checked < 0) {
        debugLog("[Patch] %1", problem);
        return {};
    }
    return *opened.insert(key, PatchSlots::loadPath(checked));
}

QFunctionPointer detail::moduleFunction(const QString& name, const char* entry, QString* problem)
{
    const QString path = modulePath(name);
    QLibrary module(path);
    QString missing;
    // A patch's module that failed its check has no path, and nothing else may stand in for it.
    if (path.isEmpty())
        missing = "The code patch has no checked lib" + name + ".so";
    else if (!module.load())
        missing = module.errorString();
    else if (const QFunctionPointer found = module.resolve(entry))
        return found;
    else
        missing = path + " has no entry " + entry;
    debugLog("[Modules] %1", missing);
    if (problem != nullptr)
        *problem = missing;
    return nullptr;
}

} // namespace ondrel
