#include "host.h"

#include "core/common/cores.h"
#include "core/common/log.h"
#include "core/platform/fonts.h"
#include "core/platform/patch_slots.h"
#include "shell/entry.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>

namespace ondrel::host {

namespace {

using Entry = int (*)(int, char**, const OndrelStart*);

/// The system's font configuration takes milliseconds to read: a thread reads it while the library loads.
std::jthread fontChoice;
bool fontsAsked = false;

void chooseFonts()
{
    if (std::exchange(fontsAsked, true))
        return;
    fontChoice = startOffThisCore(leaveOutCostlyFonts);
}

void awaitFonts()
{
    if (fontChoice.joinable())
        fontChoice.join();
}

/// Where the build tree and an installation put the library, from the program's folder.
QString shippedLibrary()
{
    const QString programFolder = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
    for (const char* relative : {ONDREL_INSTALLED_LIBRARY_DIR, "../lib"})
        if (const QString path = programFolder + '/' + relative + '/' + PatchSlots::libraryName;
            QFileInfo::exists(path))
            return path;
    return programFolder + "/../lib/" + PatchSlots::libraryName;
}

/// The library's entry, or null with the reason in `failure`.
Entry load(const QString& path, QString& failure, void (*loaded)())
{
    // Global, so that the feature modules that the library opens later find the very library that opened them; lazy,
    // as a linked library would be, since binding every call at once costs the start milliseconds.
    void* library = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_GLOBAL);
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

/// The libraries that an ELF file names as needed, from its dynamic section: names without a folder, found only where
/// the system keeps its libraries. None for anything unexpected.
QByteArrayList neededBy(const QString& path)
{
    QFile file(path);
    const qint64 size = file.open(QFile::ReadOnly) ? file.size() : 0;
    const uchar* data = size > qint64(sizeof(Elf64_Ehdr)) ? file.map(0, size) : nullptr;
    if (data == nullptr)
        return {};
    const auto fits = [size](quint64 offset, quint64 length) {
        return offset <= quint64(size) && length <= quint64(size) - offset;
    };
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(data);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shentsize != sizeof(Elf64_Shdr) ||
        !fits(header->e_shoff, quint64(header->e_shnum) * sizeof(Elf64_Shdr)))
        return {};
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(data + header->e_shoff);
    QByteArrayList names;
    for (int index = 0; index < header->e_shnum; ++index) {
        const Elf64_Shdr& dynamic = sections[index];
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= header->e_shnum ||
            !fits(dynamic.sh_offset, dynamic.sh_size))
            continue;
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        if (!fits(strings.sh_offset, strings.sh_size))
            continue;
        const auto* entries = reinterpret_cast<const Elf64_Dyn*>(data + dynamic.sh_offset);
        for (quint64 entry = 0; entry < dynamic.sh_size / sizeof(Elf64_Dyn) && entries[entry].d_tag != DT_NULL;
             ++entry) {
            if (entries[entry].d_tag != DT_NEEDED || entries[entry].d_un.d_val >= strings.sh_size)
                continue;
            const char* name = reinterpret_cast<const char*>(data + strings.sh_offset + entries[entry].d_un.d_val);
            const QByteArray needed(name, qsizetype(strnlen(name, strings.sh_size - entries[entry].d_un.d_val)));
            if (!needed.contains('/'))
                names.append(needed);
        }
    }
    return names;
}

int runShipped(int argc, char** argv, void (*loaded)())
{
    chooseFonts();
    const QString path = shippedLibrary();
    QString failure;
    const Entry entry = load(path, failure, loaded);
    if (entry == nullptr) {
        std::fprintf(stderr, "ondrel: %s: %s\n", qPrintable(path), qPrintable(failure));
        return 127;
    }
    awaitFonts();
    const OndrelStart start{sizeof(OndrelStart), 0, nullptr, nullptr, 1};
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
volatile std::sig_atomic_t stopAsked = 0;

void forward(int signal)
{
    stopAsked = signal;
    if (watchedChild > 0)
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

/// The signals by which the user or the session ends the program: a start that they end proves nothing of the patch.
constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};
/// The signals that the program raises itself when its code fails: a fault, an abort, a write to a closed pipe. Any
/// other came from outside (an out-of-memory kill) and is no proof against the patch by itself.
constexpr int ownSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT, SIGPIPE, SIGXCPU, SIGXFSZ};

bool isStop(int signal)
{
    return std::ranges::find(stopSignals, signal) != std::end(stopSignals);
}

bool isOwn(int signal)
{
    return std::ranges::find(ownSignals, signal) != std::end(ownSignals);
}

/// Ends this process as the watched child ended, by the same signal when a signal ended it.
int endAs(int status)
{
    const int signal = stopAsked != 0 ? int(stopAsked) : WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (isStop(signal)) {
        std::signal(signal, SIG_DFL);
        raise(signal);
    }
    return exitCodeOf(status);
}

/// The first start of a patch: a child runs it, and only its word that start-up has ended confirms it. A start that a
/// signal from outside ends is tried once more at the next start before the patch counts as bad.
int runWatched(int number, int library, const char* manifest, int argc, char** argv, void (*loaded)())
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return runShipped(argc, argv, loaded);
    const pid_t program = getpid();
    // The child has only this thread: the configuration must be read when it is made.
    awaitFonts();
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
        const Entry entry = load(PatchSlots::loadPath(library), failure, loaded);
        if (entry == nullptr) {
            std::fprintf(stderr, "ondrel: %s\n", qPrintable(failure));
            _exit(127);
        }
        const OndrelStart start{sizeof(OndrelStart), number, tellStartedUp, manifest, 1};
        _exit(entry(argc, argv, &start));
    }
    close(ends[1]);
    // Passed on, and the terminal's interrupt also reaches the child by itself: twice ends it all the same.
    for (const int signal : stopSignals)
        std::signal(signal, forward);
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
    const bool stopped = stopAsked != 0 || (WIFSIGNALED(status) && isStop(WTERMSIG(status)));
    if (got == 1 || stopped)
        return endAs(status);
    if (WIFSIGNALED(status) && !isOwn(WTERMSIG(status)) && !PatchSlots::endedByOthersBefore(number)) {
        debugLog("[Host] 补丁 %1 的首次启动被外部中止 (信号 %2)，下次启动再试", QString::number(number),
                 QString::number(WTERMSIG(status)));
        return exitCodeOf(status);
    }
    for (const int signal : stopSignals)
        std::signal(signal, SIG_DFL);
    PatchSlots::markBad(number, failureOf(status));
    return runShipped(argc, argv, loaded);
}

} // namespace

int run(int argc, char** argv, void (*loaded)())
{
    const std::optional<int> number = PatchSlots::newestUnproved();
    if (!number)
        return runShipped(argc, argv, loaded);
    // The patch is proved against its signature at every start, since whoever can write its folder can write any mark
    // of an earlier check too: its manifest, and the library, which is opened once, checked in that open file and
    // loaded from it (each module is checked so as it is first opened). While the signature and the library are
    // checked this thread loads the system's libraries that the shipped library needs: a patch of the same version
    // needs the same, and nothing that the unchecked file names is loaded. The check runs in a child process, made
    // while this one has no other thread, and so before the fonts' thread.
    QString problem;
    static QByteArray manifest;
    const int library = PatchSlots::openLibrary(*number, manifest, problem, [] {
        chooseFonts();
        for (const QByteArray& name : neededBy(shippedLibrary()))
            dlopen(name.constData(), RTLD_LAZY | RTLD_GLOBAL);
    });
    // One that does not prove goes, so that it never stands in the way of an older one at the next start.
    if (library < 0) {
        PatchSlots::discard(*number, problem);
        return runShipped(argc, argv, loaded);
    }
    debugLog("[Host] 载入补丁 %1:%2", ONDREL_VERSION, QString::number(*number));
    if (!PatchSlots::isConfirmed(*number))
        return runWatched(*number, library, manifest.constData(), argc, argv, loaded);
    QString failure;
    const Entry entry = load(PatchSlots::loadPath(library), failure, loaded);
    if (entry == nullptr) {
        PatchSlots::markBad(*number, failure);
        return runShipped(argc, argv, loaded);
    }
    awaitFonts();
    const OndrelStart start{sizeof(OndrelStart), *number, nullptr, manifest.constData(), 1};
    return entry(argc, argv, &start);
}

} // namespace ondrel::host
