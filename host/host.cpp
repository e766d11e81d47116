#include "host.h"

#include "core/common/log.h"
#include "core/platform/patch_slots.h"
#include "shell/entry.h"

#include <QFileInfo>

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ondrel::host {

namespace {

using Entry = int (*)(int, char**, const OndrelStart*);

/// Where the build tree and an installation put the library, from the program's folder.
QString shippedLibrary()
{
    const QString programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
    for (const char* relative : {ONDREL_INSTALLED_LIBRARY_DIR, "../lib"})
        if (const QString path = programFolder + '/' + relative + '/' + PatchSlots::libraryName; QFileInfo::exists(path))
            return path;
    return programFolder + "/../lib/" + PatchSlots::libraryName;
}

/// The library's entry, or null with the reason in `failure`.
Entry load(const QString& path, QString& failure, void (*loaded)())
{
    // Global, so that the feature modules that the library opens later find the very library that opened them.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        failure = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(dlsym(library, ONDREL_ENTRY_NAME));
    if (entry == nullptr)
        failure = "缺少入口 " ONDREL_ENTRY_NAME;
    else if (loaded != nullptr)
        loaded();
    return entry;
}

int runShipped(int argc, char** argv, void (*loaded)())
{
    const QString path = shippedLibrary();
    QString failure;
    const Entry entry = load(path, failure, loaded);
    if (entry == nullptr) {
        std::fprintf(stderr, "ondrel: %s: %s\n", qPrintable(path), qPrintable(failure));
        return 127;
    }
    const OndrelStart start{sizeof(OndrelStart), 0, nullptr};
    return entry(argc, argv, &start);
}

int startedUpPipe = -1;

void tellStartedUp()
{
    const char byte = 1;
    if (write(startedUpPipe, &byte, 1) != 1)
        std::perror("ondrel");
    close(startedUpPipe);
}

pid_t watchedChild = 0;

void forward(int signal)
{
    kill(watchedChild, signal);
}

QString failureOf(int status)
{
    if (WIFSIGNALED(status))
        return QString("启动中止 (信号 %1)").arg(WTERMSIG(status));
    return QString("启动未完成 (退出码 %1)").arg(WEXITSTATUS(status));
}

int exitCodeOf(int status)
{
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

/// The first start of a patch: a child runs it, and only its word that start-up has ended confirms it.
int runWatched(int number, int argc, char** argv, void (*loaded)())
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return runShipped(argc, argv, loaded);
    const pid_t program = getpid();
    watchedChild = fork();
    if (watchedChild < 0)
        return runShipped(argc, argv, loaded);
    if (watchedChild == 0) {
        // Whatever ends the program ends the patch it watches.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != program)
            _exit(1);
        close(ends[0]);
        startedUpPipe = ends[1];
        QString failure;
        const Entry entry = load(PatchSlots::libraryPath(number), failure, loaded);
        if (entry == nullptr) {
            std::fprintf(stderr, "ondrel: %s\n", qPrintable(failure));
            _exit(127);
        }
        const OndrelStart start{sizeof(OndrelStart), number, tellStartedUp};
        _exit(entry(argc, argv, &start));
    }
    close(ends[1]);
    std::signal(SIGTERM, forward);
    std::signal(SIGHUP, forward);
    // The terminal's interrupt reaches the child by itself.
    std::signal(SIGINT, SIG_IGN);
    char byte = 0;
    ssize_t got = 0;
    do
        got = read(ends[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    close(ends[0]);
    if (got == 1)
        PatchSlots::confirm(number);
    int status = 0;
    while (waitpid(watchedChild, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == 1)
        return exitCodeOf(status);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    PatchSlots::markBad(number, failureOf(status));
    return runShipped(argc, argv, loaded);
}

} // namespace

int run(int argc, char** argv, void (*loaded)())
{
    const std::optional<int> number = PatchSlots::newest();
    if (!number)
        return runShipped(argc, argv, loaded);
    // The folder is the user's, but what is in it may have changed since it was checked.
    if (const QString problem = PatchSlots::verify(*number); !problem.isEmpty()) {
        PatchSlots::markBad(*number, problem);
        return runShipped(argc, argv, loaded);
    }
    debugLog("[Host] 载入补丁 %1:%2", ONDREL_VERSION, QString::number(*number));
    if (!PatchSlots::isConfirmed(*number))
        return runWatched(*number, argc, argv, loaded);
    QString failure;
    const Entry entry = load(PatchSlots::libraryPath(*number), failure, loaded);
    if (entry == nullptr) {
        PatchSlots::markBad(*number, failure);
        return runShipped(argc, argv, loaded);
    }
    const OndrelStart start{sizeof(OndrelStart), *number, nullptr};
    return entry(argc, argv, &start);
}

} // namespace ondrel::host
