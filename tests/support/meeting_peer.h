#pragma once

#include "devserver/server.h"
#include "support/chromium.h"

namespace ondrel::test {

/// A participant of a meeting on the devserver's media server: LiveKit's own JavaScript client in headless Chromium,
/// on the devserver's meeting page, which publishes the fake camera and microphone and reports what it receives.
class MeetingPeer {
public:
    /// The page joins with `token` and reports as `name`; with `publish` false it sends no media.
    MeetingPeer(devserver::Server& server, const QString& name, const QString& token, bool publish = true);
    Q_DISABLE_COPY_MOVE(MeetingPeer)

    /// The page's newest report, empty before the first.
    Json report() const;
    /// "starting", "connected", "published", "refused" or "disconnected".
    QString stage() const { return report()["stage"].text(); }
    /// Why the client refused to connect.
    QString failure() const { return report()["failure"].text(); }
    /// Whatever went wrong on the page.
    QString error() const { return report()["error"].text(); }
    /// The client's reason for its disconnection (LiveKit's DisconnectReason), -1 while connected.
    int disconnectReason() const { return int(report()["disconnectReason"].integer(-1)); }
    /// The room's events in order: "joined:ID", "left:ID", "signalReconnecting", "reconnecting", "reconnected",
    /// "disconnected".
    QStringList events() const;

    int framesFrom(const QString& identity) const;
    /// The mean energy of about the last second of the participant's audio.
    double audioEnergyFrom(const QString& identity) const;
    QString nameOf(const QString& identity) const;
    /// The texts of the data packets received from the participant, or from the service itself for "".
    QStringList dataFrom(const QString& identity) const;

    /// A reliable data packet, to the identities named or to everyone.
    void send(const QString& text, const QStringList& identities = {});
    void leave();

private:
    devserver::Server& m_server;
    QString m_name;
    HeadlessChromium m_browser;
};

} // namespace ondrel::test
