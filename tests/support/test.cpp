/*
 * Runs the test program and gives each test surroundings of its own. main sets the environment
 * that has to stand before Qt starts, then adds Isolation, which makes a new home folder and
 * settings before a test and takes down process-wide objects, clean-ups, folder and log after it.
 * Qt's messages pass through handleMessage into a log guarded by logMutex, as they can come from
 * other threads. Waiting is done by eventually, which keeps the event loop running meanwhile.
 */
#include "support/test.h"

#include "core/common/process_wide.h"
#include "core/platform/memory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace ondrel::test {

namespace {

QMutex logMutex;
QStringList allowedWarnings;
QStringList logLines;
std::optional<QTemporaryDir> home;
std::vector<std::function<void()>> cleanUps;

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&logMutex);
    logLines.append(message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform has no window manager to talk to, and says so.
    if (message.startsWith("This plugin does not support"))
        return;
    if (std::ranges::none_of(allowedWarnings, [&](const QString& text) { return message.contains(text); }))
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

void clearSettings()
{
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        if (name.startsWith("ONDREL_"))
            qunsetenv(qPrintable(name));
}

/// No test hears or films the developer.
void standInForDevices()
{
    qputenv("ONDREL_SPEAKER", "fakesink sync=true");
    qputenv("ONDREL_MICROPHONE", "audiotestsrc is-live=true volume=0.5");
    qputenv("ONDREL_CAMERAS", "videotestsrc is-live=true ! video/x-raw,width=320,height=240,framerate=15/1");
}

class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        home.emplace();
        qputenv("HOME", home->path().toUtf8());
        // With these unset, the XDG folders fall back to places under the new $HOME.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qunsetenv(name);
        clearSettings();
        standInForDevices();
        // The browser engine cannot be shut down between tests; a test that wants it unsets this.
        qputenv("ONDREL_WEB_VIEW", "off");
        setTimeScale(1);
    }

    void OnTestEnd(const testing::TestInfo& test) override
    {
        // Process-wide objects go first, while the home folder they may still use exists.
        shutDownProcessWide();
        // The list is emptied before the first call, so a clean-up that registers another does not
        // change the list being walked; the new one waits for the next test's end.
        for (const auto& cleanUp : std::exchange(cleanUps, {}))
            cleanUp();
        // A browser's helper processes may still be writing in its profile for a moment after it ended.
        for (int attempt = 0; attempt < 30 && home && !QDir(home->path()).removeRecursively(); ++attempt)
            QThread::msleep(100);
        home.reset();
        // Locked only now: a message logged during the shutdown above takes the same mutex, which
        // is not recursive.
        const QMutexLocker lock(&logMutex);
        if (test.result()->Failed())
            std::cout << logLines.last(std::min<qsizetype>(logLines.size(), 40)).join('\n').toStdString() << '\n';
        logLines.clear();
        allowedWarnings.clear();
    }
};

} // namespace

void processEvents()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions undone when no event loop is running, so they are
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer wakeUp;
    // WaitForMoreEvents sleeps until something happens. This tick wakes it, so that a change made
    // by another thread, or the deadline, is noticed in a quiet loop.
    wakeUp.start(10ms);
    // The condition comes before the deadline: a limit of zero still checks once, and there is a
    // last check after time runs out.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void allowWarning(const QString& text)
{
    const QMutexLocker lock(&logMutex);
    allowedWarnings.append(text);
}

QStringList loggedLines()
{
    const QMutexLocker lock(&logMutex);
    return logLines;
}

QStringList threadNames()
{
    QStringList names;
    // A thread that ends between the listing and the opening is left out.
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile comm("/proc/self/task/" + task + "/comm"); comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    return names;
}

bool isMapped(const QString& name)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name.toUtf8());
}

void atTestEnd(std::function<void()> cleanUp)
{
    cleanUps.push_back(std::move(cleanUp));
}

// Only while a test runs: `home` is empty before the first test and after each one.
QString homeDir()
{
    return home->path();
}

} // namespace ondrel::test

int main(int argc, char** argv)
{
    // As the program's start does, before any thread.
    ondrel::boundHeldMemory();
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests must never reach the developer's keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Outside the home folder, or every test would scan all of GStreamer's plug-ins again.
    qputenv("GST_REGISTRY", ONDREL_BIN_DIR "/../gstreamer-registry.bin");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());

    const QApplication application(argc, argv);
    qInstallMessageHandler(ondrel::test::handleMessage);
    testing::UnitTest::GetInstance()->listeners().Append(new ondrel::test::Isolation);
    const int result = RUN_ALL_TESTS();
    // Messages from the application's own teardown belong to no test, so they go to Qt's default
    // handler.
    qInstallMessageHandler(nullptr);
    return result;
}
