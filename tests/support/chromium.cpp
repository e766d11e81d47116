/*
 * Runs one browser process per object and measures its work. Opening it gives it a fresh profile
 * folder, where its output goes to a log too, and closing it asks first and kills only after a
 * wait. Its processor time comes from one reading of /proc, out of which the tree of its processes
 * is rebuilt by their parents.
 */
#include "support/chromium.h"

#include "support/test.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <map>

namespace ondrel::test {

namespace {

constexpr char chromium[] = "/usr/bin/chromium";

QString profileFolder()
{
    // Counts for as long as the test process lives, so two browsers of one test get `chromium-1`
    // and `chromium-2` and do not share a profile.
    static int made = 0;
    const QString folder = QString("%1/chromium-%2").arg(homeDir()).arg(++made);
    QDir().mkpath(folder);
    return folder;
}

struct ProcessTimes {
    qint64 parent = 0;
    qint64 ticks = 0;
};

/// Every process's parent and processor time, from /proc/<pid>/stat; the name before them may hold any character.
std::map<qint64, ProcessTimes> processTimes()
{
    std::map<qint64, ProcessTimes> times;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile stat("/proc/" + entry + "/stat");
        // Entries such as `self` are no numbers, and a process may end between the listing and the
        // opening: both are passed over.
        if (!isProcess || !stat.open(QIODevice::ReadOnly))
            continue;
        // In `7 (a) b) S 1 ...` the last `)` closes the name, so field 0 is `S` and field 1 the
        // parent, 1.
        const QByteArray line = stat.readAll();
        // After the name: state, parent, ..., user time (the 12th), system time.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            times[pid] = {fields[1].toLongLong(), fields[11].toLongLong() + fields[12].toLongLong()};
    }
    return times;
}

} // namespace

HeadlessChromium::~HeadlessChromium()
{
    close();
}

bool HeadlessChromium::isInstalled()
{
    return QFileInfo(chromium).isExecutable();
}

void HeadlessChromium::open(const QString& url)
{
    const QString profile = profileFolder();
    QStringList arguments{
        "--headless=new",
        // A camera's rate rather than the fake one's 20 fps.
        "--use-fake-device-for-media-stream=fps=30",
        "--use-fake-ui-for-media-stream",
        "--allow-loopback-in-peer-connection",
        "--disable-features=WebRtcHideLocalIpsWithMdns,MediaRouter,DialMediaRouteProvider",
        // It talks to nobody but the test.
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-field-trial-config",
        "--metrics-recording-only",
        "--no-pings",
        "--autoplay-policy=no-user-gesture-required",
        "--no-first-run",
        "--no-default-browser-check",
        "--user-data-dir=" + profile,
    };
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0)
        arguments.append("--no-sandbox");
    arguments.append(url);
    // Its many lines are kept for a failing test to be read, and stay out of the test's own log.
    m_process.setStandardOutputFile(profile + "/output.log");
    // Appends, because the standard output goes to the same file and truncating it again would
    // lose lines.
    m_process.setStandardErrorFile(profile + "/output.log", QIODevice::Append);
    m_process.start(chromium, arguments);
    if (!m_process.waitForStarted())
        ADD_FAILURE() << "chromium did not start: " << m_process.errorString().toStdString();
}

double HeadlessChromium::processorMs() const
{
    // Without this a browser that has ended would count as one that did no work.
    if (m_process.state() != QProcess::Running)
        throw Error("the browser has ended");
    const std::map<qint64, ProcessTimes> times = processTimes();
    QList<qint64> family{m_process.processId()};
    qint64 ticks = 0;
    // The list grows while it is walked, hence the index. From browser 100 with child 101, whose
    // child is 102, it becomes 100, 101, 102; a process has one parent, so it is added once.
    for (qsizetype next = 0; next < family.size(); ++next) {
        if (const auto found = times.find(family[next]); found != times.end())
            ticks += found->second.ticks;
        for (const auto& [pid, each] : times)
            if (each.parent == family[next])
                family.append(pid);
    }
    // At 100 ticks a second, 250 ticks make 2500 ms.
    return 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK));
}

void HeadlessChromium::close()
{
    // Lets the destructor call this again after a test has closed the browser itself.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        // The second wait collects the killed process, so that `m_process` is not destroyed while
        // it still runs.
        m_process.waitForFinished(5000);
    }
}

} // namespace ondrel::test
