#pragma once

#include "devserver/server.h"
#include "support/chromium.h"

namespace ondrel::test {

/// The foreign party of a one-to-one call: headless Chromium on the devserver's peer page, which signals through the
/// service's endpoints and frames alone and reports what it receives. It ends with the test, or before.
class BrowserPeer {
public:
    using UserId = devserver::UserId;

    enum class Role { Caller, Callee };

    /// The caller rings `peer` in `mode` ("voice" or "video") as soon as its socket is up; the callee accepts the
    /// first invitation from `peer`. Heartbeats go every 15 s (scaled), or never when `beats` is false. Its camera
    /// sends at `camera`, or at the size the browser chooses when it is empty.
    BrowserPeer(devserver::Server& server, UserId user, Role role, UserId peer, const QString& mode = "video",
                bool beats = true, QSize camera = {});
    ~BrowserPeer();
    Q_DISABLE_COPY_MOVE(BrowserPeer)

    static bool isInstalled();

    /// The page's newest report, empty before the first: "stage" ("ringing", "waiting", "accepted", "connected",
    /// "hungUp", "rejected", "cancelled", "failed", "ended"), "signals" (the types received from the peer),
    /// "framesDecoded", "frameWidth", "framesEncoded", "sentWidth", "picture" (`sampledPicture`'s cells), "audioEnergy"
    /// (the mean energy since the report before), "failure" (a 105's text), "error".
    Json report() const;
    QString stage() const { return report()["stage"].text(); }
    int framesDecoded() const { return int(report()["framesDecoded"].integer()); }
    double audioEnergy() const { return report()["audioEnergy"].number(); }
    /// The peer's picture as the page shows it, sampled (`sampledPicture`); null before the first.
    QImage picture() const;
    bool received(qint64 type) const;
    /// Whatever went wrong on the page.
    QString error() const { return report()["error"].text(); }

    /// The page hangs up with its next report.
    void hangUp();
    /// Ends the browser, as closing its window would: no more signals nor heartbeats.
    void close();
    /// What the browser's processes have worked so far.
    double processorMs() const { return m_browser.processorMs(); }

private:
    devserver::Server& m_server;
    UserId m_user;
    HeadlessChromium m_browser;
};

} // namespace ondrel::test
