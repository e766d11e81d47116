/*
 * Opens the peer page in a headless browser with the whole call described in its address, then
 * talks to it only through `PeerReports` on the devserver. The page's reports are read from there,
 * and an order such as `hangUp` is left there for it. Both are filed under the user, so two peers
 * of the same user would share them.
 */
#include "support/browser_peer.h"

#include "core/common/clock.h"
#include "core/common/path.h"
#include "devserver/peer_reports.h"
#include "support/pictures.h"
#include "support/test.h"

namespace ondrel::test {

namespace {

constexpr auto heartbeatInterval = 15s;
constexpr auto reportInterval = 300ms;

} // namespace

BrowserPeer::BrowserPeer(devserver::Server& server, UserId user, Role role, UserId peer, const QString& mode,
                         bool beats, QSize camera)
    : m_server(server), m_user(user)
{
    // Neither the reports nor the orders of an earlier page of the user count.
    server.state<devserver::PeerReports>().pages.erase(user);
    // A beat of 0 stands for no heartbeats, and a null camera for the browser's own choice of
    // size; a camera of 320 by 240 is passed as "320x240".
    const Path page =
        Path("/peer/call.html")
            .with("token", server.accounts().issueTokens(user).accessToken)
            .with("ws", server.sockets().url())
            .with("role", role == Role::Caller ? "caller" : "callee")
            .with("peer", peer)
            .with("mode", mode)
            .with("beat", beats ? qint64(scaled(heartbeatInterval).count()) : 0)
            .with("every", qint64(reportInterval.count()))
            .with("camera", camera.isEmpty() ? QJsonValue()
                                             : QJsonValue(QString("%1x%2").arg(camera.width()).arg(camera.height())));
    m_browser.open(server.apiUrl() + page.toString());
}

BrowserPeer::~BrowserPeer() = default;

bool BrowserPeer::isInstalled()
{
    return HeadlessChromium::isInstalled();
}

Json BrowserPeer::report() const
{
    return m_server.state<devserver::PeerReports>().latest(m_user);
}

QImage BrowserPeer::picture() const
{
    return sampledPicture(report()["picture"].text());
}

bool BrowserPeer::received(qint64 type) const
{
    return std::ranges::any_of(report()["signals"].items(),
                               [type](const Json& each) { return each.integer() == type; });
}

// Returns at once; the page has not hung up yet when this is done.
void BrowserPeer::hangUp()
{
    m_server.state<devserver::PeerReports>().pages[m_user].hangUp = true;
}

void BrowserPeer::close()
{
    m_browser.close();
}

} // namespace ondrel::test
