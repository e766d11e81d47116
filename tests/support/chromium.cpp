#include "support/chromium.h"

#include "support/test.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace ondrel::test {

namespace {

constexpr char chromium[] = "/usr/bin/chromium";

QString profileFolder()
{
    static int made = 0;
    const QString folder = QString("%1/chromium-%2").arg(homeDir()).arg(++made);
    QDir().mkpath(folder);
    return folder;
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
        "--use-fake-device-for-media-stream",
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
    if (geteuid() == 0)
        arguments.append("--no-sandbox");
    arguments.append(url);
    // Its many lines are kept for a failing test to be read, and stay out of the test's own log.
    m_process.setStandardOutputFile(profile + "/output.log");
    m_process.setStandardErrorFile(profile + "/output.log", QIODevice::Append);
    m_process.start(chromium, arguments);
    if (!m_process.waitForStarted())
        ADD_FAILURE() << "chromium did not start: " << m_process.errorString().toStdString();
}

void HeadlessChromium::close()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace ondrel::test
