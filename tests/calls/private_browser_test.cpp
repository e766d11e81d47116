/*
 * Runs private calls between the app's window and a real browser page, in voice and in video, with
 * either side calling. Sound must flow both ways, and for video the pictures are compared with the
 * camera they should come from. One call ends by the app's own button, the other by closing the
 * page, after which the app's capture must be released.
 */
#include "calls/private_call_test.h"
#include "shared/kit/layout.h"
#include "shared/widgets/calls/video_view.h"
#include "support/browser_peer.h"
#include "support/pictures.h"

namespace ondrel::test {

namespace {

/// The peer's picture is painted now.
bool paintsRemote(PrivateCall& call)
{
    // A view may exist while hidden or before its first picture, so all three conditions count;
    // the renderer tells the peer's view from the own preview.
    for (const VideoView* view : descendantsOf<VideoView>(mainWindow()))
        if (view->renderer() == &call.media().remoteRenderer() && view->isVisible() && view->showsPicture())
            return true;
    return false;
}

} // namespace

class PrivateBrowser : public PrivateCallTest {
protected:
    // Set in the constructor, hence before a test body launches the client, so the browser has a
    // known picture to receive.
    PrivateBrowser() { qputenv("ONDREL_CAMERAS", scrollingBarsCamera); }

    /// Each side shows the other's camera, alive.
    void seeEachOther(const BrowserPeer& browser)
    {
        WAIT_FOR(browser.framesDecoded() > 10 && paintsRemote(*call()));
        EXPECT_TRUE(showsLive([&] { return browser.picture(); }, Source::ColourBars));
        EXPECT_TRUE(
            showsLive([&] { return sampledPicture(call()->media().remoteRenderer().frame()); }, Source::BrowserCamera));
    }

    // Borrowed from the renderer and null while it has no source: test it before use and fetch it
    // anew at each look.
    const MediaStream* remote() const { return call()->media().remoteRenderer().source().get(); }
    std::weak_ptr<LocalMediaStream> ownCapture() const { return call()->media().localStream(); }
};

TEST_F(PrivateBrowser, CallsAndIsCalledByABrowser)
{
    if (!BrowserPeer::isInstalled())
        GTEST_SKIP() << "no browser";
    launchSynced();
    for (const QString mode : {"voice", "video"}) {
        SCOPED_TRACE(mode.toStdString());
        {
            BrowserPeer browser(server, peer, BrowserPeer::Role::Callee, me, mode);
            // The invitation needs a connected page to reach, so the call waits for the peer's
            // socket.
            WAIT_FOR(server.sockets().connectionCount(peer) > 0);
            callPeer(mode == u"voice" ? "语音通话" : "视频通话");
            WAIT_FOR(call()->isConnected());
            WAIT_FOR(browser.audioEnergy() > 0 && remote() && remote()->audioEnergy() > 0);
            if (mode == u"video")
                seeEachOther(browser);
            click("挂断");
            WAIT_FOR(!overlay().isActive());
            WAIT_FOR(browser.received(106));
        }
        {
            BrowserPeer browser(server, peer, BrowserPeer::Role::Caller, me, mode);
            ASSERT_TRUE(sees(mode == u"voice" ? "邀请你进行语音通话" : "邀请你进行视频通话"));
            click("接听");
            WAIT_FOR(call() && call()->isConnected());
            WAIT_FOR(browser.audioEnergy() > 0 && remote() && remote()->audioEnergy() > 0);
            if (mode == u"video")
                seeEachOther(browser);
            // Taken while the call runs, since call() is null afterwards. Being weak, it does not
            // keep the capture alive itself.
            const auto capture = ownCapture();
            // Its page closing ends our side too, once the service has missed its heartbeats.
            browser.close();
            ASSERT_TRUE(sees(devserver::CallBook::silenceReason));
            WAIT_FOR(!overlay().isActive());
            WAIT_FOR(capture.expired());
        }
    }
}

} // namespace ondrel::test
