/*
 * Drives a meeting page in a browser through the state of the devserver. The constructor puts the
 * name, the token and the wishes into the page's address and opens it. The getters pick their
 * values from the newest report under that name, so two calls in a row may read different reports.
 * Orders take the other way: `send` and `leave` put them into `pages` under the same name.
 */
#include "support/meeting_peer.h"

#include "core/common/clock.h"
#include "core/common/path.h"
#include "devserver/media_server.h"
#include "devserver/meeting_peers.h"
#include "support/pictures.h"

#include <QJsonArray>

namespace ondrel::test {

namespace {

// Goes to the page as `every`, in milliseconds, so a test should wait for a value rather than read
// it once.
constexpr auto reportInterval = 300ms;

Json remote(const Json& report, const QString& identity)
{
    return report["remotes"][identity];
}

} // namespace

MeetingPeer::MeetingPeer(devserver::Server& server, const QString& name, const QString& token, Sends sends, QSize asks,
                         Video video)
    : m_server(server), m_name(name)
{
    // Clears what an earlier peer of this name left behind, such as its `leave`, which would
    // otherwise apply to the new page.
    server.state<devserver::MeetingPeers>().pages.erase(name);
    // A size of 640 by 360 goes as `640x360`, an empty one as a null value.
    const Path page =
        Path("/peer/meeting.html")
            .with("peer", name)
            .with("url", server.state<devserver::MediaServer>().url())
            .with("token", token)
            .with("publish", sends == Sends::Nothing  ? "0"
                             : sends == Sends::Camera ? "camera"
                                                      : "1")
            .with("every", qint64(reportInterval.count()))
            .with("ask",
                  asks.isEmpty() ? QJsonValue() : QJsonValue(QString("%1x%2").arg(asks.width()).arg(asks.height())))
            .with("small", video == Video::Small ? "1" : "0");
    m_browser.open(server.apiUrl() + page.toString());
}

Json MeetingPeer::report() const
{
    return m_server.state<devserver::MeetingPeers>().latest(m_name);
}

QStringList MeetingPeer::events() const
{
    QStringList events;
    for (const Json& event : report()["events"].items())
        events.append(event.text());
    return events;
}

int MeetingPeer::framesFrom(const QString& identity) const
{
    return int(remote(report(), identity)["framesDecoded"].integer());
}

QSize MeetingPeer::frameSizeFrom(const QString& identity) const
{
    // Both sides are taken from one report, so the width and height belong together.
    const Json entry = remote(report(), identity);
    return {int(entry["frameWidth"].integer()), int(entry["frameHeight"].integer())};
}

QImage MeetingPeer::pictureFrom(const QString& identity) const
{
    return sampledPicture(remote(report(), identity)["picture"].text());
}

double MeetingPeer::audioEnergyFrom(const QString& identity) const
{
    return remote(report(), identity)["audioEnergy"].number();
}

QString MeetingPeer::nameOf(const QString& identity) const
{
    return remote(report(), identity)["name"].text();
}

QStringList MeetingPeer::dataFrom(const QString& identity) const
{
    QStringList texts;
    for (const Json& packet : report()["data"].items())
        if (packet["from"].text() == identity)
            texts.append(packet["text"].text());
    return texts;
}

void MeetingPeer::send(const QString& text, const QStringList& identities)
{
    // Packets queue up in the order of the calls, and the entry is made if there is none yet.
    m_server.state<devserver::MeetingPeers>().pages[m_name].send.append(
        QJsonObject{{"text", text}, {"to", QJsonArray::fromStringList(identities)}});
}

void MeetingPeer::leave()
{
    // Only sets the flag and returns at once; the browser itself runs on until this object is
    // destroyed.
    m_server.state<devserver::MeetingPeers>().pages[m_name].leave = true;
}

} // namespace ondrel::test
