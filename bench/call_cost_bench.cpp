/*
 * Measures what a private video call costs the application in processor time, against a real
 * browser at the other end of the same call. The test waits until sound and pictures flow both
 * ways, so that connecting is not measured, and leaves the timing to `reportBesideBrowser`.
 */
#include "beside_browser.h"
#include "calls/private_call_test.h"
#include "support/browser_peer.h"

namespace ondrel::test {
namespace {

class CallCost : public PrivateCallTest {
protected:
    // Set before the test body launches the application.
    CallCost() { qputenv("ONDREL_CAMERAS", movingCamera); }

    static const MediaStream* remote() { return call()->media().remoteRenderer().source().get(); }
};

TEST_F(CallCost, BesideTheBrowserOnTheOtherEnd)
{
    if (!BrowserPeer::isInstalled() || !mayRunABrowser())
        GTEST_SKIP() << "no browser, or no network of its own for it";
    launchSynced();
    BrowserPeer browser(server, peer, BrowserPeer::Role::Callee, me, "video", true, cameraSize);
    // The browser must be connected to the server before it is called.
    WAIT_FOR(server.sockets().connectionCount(peer) > 0);
    callPeer("视频通话");
    WAIT_FOR(call()->isConnected());
    // Media flow both ways, at full size from the browser.
    WAIT_FOR(browser.framesDecoded() > 30 && browser.audioEnergy() > 0 && remote() && remote()->framesDecoded() > 30 &&
             remote()->audioEnergy() > 0 && browser.report()["sentWidth"].integer() == cameraSize.width())
        << browser.report().encode().toStdString();

    // The counters run from the start of the call, so rates come from differences: 600 more frames
    // in 20 s are 30 fps.
    const Json before = browser.report();
    const int shownBefore = remote()->framesDecoded();
    const int milliseconds = sized(20'000, 2'000);
    // Runs after the measured time, so `after` is the end state. What the browser decoded stands
    // for what the application sent.
    reportBesideBrowser("call_cpu", server, browser, milliseconds, [&] {
        const Json after = browser.report();
        const double seconds = milliseconds / 1000.0;
        return QString::asprintf(
            "sent %.0f fps at %lld wide, the browser %.0f fps at %lld wide (held back by %s); %.0f fps shown",
            double(after["framesDecoded"].integer() - before["framesDecoded"].integer()) / seconds,
            after["frameWidth"].integer(),
            double(after["framesEncoded"].integer() - before["framesEncoded"].integer()) / seconds,
            after["sentWidth"].integer(), qPrintable(after["limitation"].text()),
            double(remote()->framesDecoded() - shownBefore) / seconds);
    });
    click("挂断");
    WAIT_FOR(!overlay().isActive());
}

} // namespace
} // namespace ondrel::test
