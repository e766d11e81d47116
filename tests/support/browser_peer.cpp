#include "support/browser_peer.h"

#include "core/common/clock.h"
#include "core/common/path.h"
#include "devserver/peer_reports.h"
#include "support/test.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace ondrel::test {

namespace {

constexpr char chromium[] = "/usr/bin/chromium";
constexpr auto heartbeatInterval = 15s;
constexpr auto reportInterval = 300ms;

QString profileFolder()
{
    static int made = 0;
    const QString folder = QString("%1/chromium-%2").arg(homeDir()).arg(++made);
    QDir().mkpath(folder);
    return folder;
}

} // namespace

BrowserPeer::BrowserPeer(devserver::Server& server, UserId user, Role role, UserId peer, const QString& mode,
                         bool beats)
    : m_server(server), m_user(user)
{
    // Neither the reports nor the orders of an earlier page of the user count.
    server.state<devserver::PeerReports>().pages.erase(user);
    const Path page = Path("/peer/call.html")
                          .with("token", server.accounts().issueTokens(user).accessToken)
                          .with("ws", server.sockets().url())
                          .with("role", role == Role::Caller ? "caller" : "callee")
                          .with("peer", peer)
                          .with("mode", mode)
                          .with("beat", beats ? qint64(scaled(heartbeatInterval).count()) : 0)
                          .with("every", qint64(reportInterval.count()));
    const QString profile = profileFolder();
    QStringList arguments{"--headless=new",
                          "--use-fake-device-for-media-stream",
                          "--use-fake-ui-for-media-stream",
                          "--allow-loopback-in-peer-connection",
                          "--disable-features=WebRtcHideLocalIpsWithMdns",
                          "--autoplay-policy=no-user-gesture-required",
                          "--no-first-run",
                          "--no-default-browser-check",
                          "--user-data-dir=" + profile};
    if (geteuid() == 0)
        arguments.append("--no-sandbox");
    arguments.append(server.apiUrl() + page.toString());
    // Its many lines are kept for a failing test to be read, and stay out of the test's own log.
    m_process.setStandardOutputFile(profile + "/output.log");
    m_process.setStandardErrorFile(profile + "/output.log", QIODevice::Append);
    m_process.start(chromium, arguments);
    if (!m_process.waitForStarted())
        ADD_FAILURE() << "chromium did not start: " << m_process.errorString().toStdString();
}

BrowserPeer::~BrowserPeer()
{
    close();
}

bool BrowserPeer::isInstalled()
{
    return QFileInfo(chromium).isExecutable();
}

Json BrowserPeer::report() const
{
    return m_server.state<devserver::PeerReports>().latest(m_user);
}

bool BrowserPeer::received(qint64 type) const
{
    return std::ranges::any_of(report()["signals"].items(),
                               [type](const Json& each) { return each.integer() == type; });
}

void BrowserPeer::hangUp()
{
    m_server.state<devserver::PeerReports>().pages[m_user].hangUp = true;
}

void BrowserPeer::close()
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
