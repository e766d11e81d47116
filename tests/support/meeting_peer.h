#pragma once

#include "devserver/server.h"
#include "support/chromium.h"

namespace ondrel::test {

/// A participant of a meeting on the devserver's media server: LiveKit's own JavaScript client in headless Chromium,
/// on the devserver's meeting page, which publishes the fake camera and microphone and reports what it receives.
class MeetingPeer {
public:
    /// What the page publishes once it has joined. With the camera alone, an approved speak request (a
    /// "mic_request_response" that approves) switches its microphone on, as a meeting client's does.
    enum class Sends { Nothing, Camera, CameraAndMicrophone };

    /// Its camera as the client sends it by default (in layers up to its full size), or small (320x180 at 15 fps in
    /// one layer), for tests that only need media to flow: the stand-in server decodes every layer it receives.
    enum class Video { Layered, Small };

    /// The page joins with `token` and reports as `name`. It asks the size `asks` of every video it receives, as a
    /// view of that size would, or nothing when it is empty.
    MeetingPeer(devserver::Server& server, const QString& name, const QString& token,
                Sends sends = Sends::CameraAndMicrophone, QSize asks = {}, Video video = Video::Layered);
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

    /// Its own metadata, as the server last told it.
    QString metadata() const { return report()["metadata"].text(); }

    int framesFrom(const QString& identity) const;
    /// The size of the participant's video as it arrives.
    QSize frameSizeFrom(const QString& identity) const;
    /// The participant's picture as the page shows it, sampled (`sampledPicture`); null before the first.
    QImage pictureFrom(const QString& identity) const;
    /// The mean energy of about the last second of the participant's audio.
    double audioEnergyFrom(const QString& identity) const;
    QString nameOf(const QString& identity) const;
    /// The texts of the data packets received from the participant, or from the service itself for "".
    QStringList dataFrom(const QString& identity) const;

    /// A reliable data packet, to the identities named or to everyone.
    void send(const QString& text, const QStringList& identities = {});
    void leave();
    /// What the browser's processes have worked so far.
    double processorMs() const { return m_browser.processorMs(); }

private:
    devserver::Server& m_server;
    QString m_name;
    HeadlessChromium m_browser;
};

} // namespace ondrel::test
