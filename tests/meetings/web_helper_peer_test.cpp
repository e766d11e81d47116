/*
 * Tests the client's side of a local peer connection over which a web page receives the captured
 * system audio. A headless Chromium page makes each offer and posts its state to the devserver;
 * the fixture polls that state, passes the offer to the service in this process and stores the
 * answer where the page can fetch it. The tests then check what the page heard against whether the
 * capture runs. The service and the capture are shared by the whole process, so the tests that
 * start sound also stop it.
 */
#include "core/common/path.h"
#include "core/platform/system_audio.h"
#include "devserver/bridge_peers.h"
#include "services/meeting/meeting_helper_peer_service.h"
#include "support/chromium.h"
#include "support/devserver.h"
#include "support/test.h"
#include "support/web_engine.h"

namespace ondrel::test {
namespace {

// The text expected when the capture has given no metadata at all: 48000.0, two channels,
// interleaved.
constexpr char metadata[] = R"({"type":"metadata","sampleRate":48000.0,"channels":2,"isNonInterleaved":false})";

TEST(HelperPeerMetadata, IsWrittenByHand)
{
    struct Case {
        QVariantMap metadata;
        QString text;
    };
    // Each missing key falls back on its own: the third case names no channels and gets 2. A whole
    // rate keeps its decimal, so the integer 44100 becomes 44100.0, and the string "true" does not
    // count as a boolean, so it gives false.
    for (const auto& [given, text] : {
             Case{{}, metadata},
             Case{{{"sampleRate", 44100}, {"channels", 1}, {"isNonInterleaved", true}},
                  R"({"type":"metadata","sampleRate":44100.0,"channels":1,"isNonInterleaved":true})"},
             Case{{{"sampleRate", 22050.5}, {"isNonInterleaved", "true"}},
                  R"({"type":"metadata","sampleRate":22050.5,"channels":2,"isNonInterleaved":false})"},
         })
        EXPECT_EQ(MeetingHelperPeerService::metadataText(given), text);
}

/// Chromium as the web meeting page: it offers the connection with "audioChannel", and the client answers.
class HelperPeer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!HeadlessChromium::isInstalled())
            GTEST_SKIP() << "needs Debian's chromium";
        // A generated live tone stands in for real system sound, so the samples are predictable
        // and no sound hardware is needed.
        qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=square volume=0.3");
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
        browser.open(server.apiUrl() + Path("/peer/audio_bridge.html").with("peer", "page").toString());
    }

    Json page() const { return server.state<devserver::BridgePeers>().latest("page"); }
    // An index the page has not reached yet gives an empty value rather than a failure, so tests
    // can poll for an exchange before it exists.
    Json exchange(int index) const { return page()["exchanges"].items().value(index); }

    /// Hands the page's offer to the client, and its answer back to the page.
    void answer(int index)
    {
        // Offers accumulate, so index 1 needs two of them; this also makes the at() below valid.
        ASSERT_TRUE(eventually([&] { return page()["offers"].items().size() > index; }))
            << page().encode().toStdString();
        const Json offer = page()["offers"].items().at(index);
        const Json answered = await(
            MeetingHelperPeerService::instance().handleLocalSdpExchange(offer["sdp"].text(), offer["type"].text()));
        EXPECT_EQ(answered["type"].text(), "answer");
        EXPECT_TRUE(answered["sdp"].text().contains("a=candidate")) << "the answer waits for its candidates";
        // Answers are keyed by the offer's index as text, so the second offer's answer goes under
        // "1".
        server.state<devserver::BridgePeers>().pages["page"].answers[QString::number(index)] = answered.object();
    }

    /// The page heard the format first, then the samples as they were captured.
    void expectSound(int index)
    {
        ASSERT_TRUE(eventually([&] { return exchange(index)["audioMessages"].integer() >= 5; }))
            << page().encode().toStdString();
        expectBridgeSound(exchange(index));
    }

    devserver::Server& server = startDevserver(Seed::Nothing);
    HeadlessChromium browser;
};

TEST_F(HelperPeer, SendsTheMetadataThenTheSystemAudioAndANewExchangeClosesTheFirst)
{
    MeetingHelperPeerService& service = MeetingHelperPeerService::instance();
    answer(0);
    expectSound(0);
    EXPECT_TRUE(SystemAudio::isRunning());

    // Asks the page for another offer while the first connection is still open.
    server.state<devserver::BridgePeers>().pages["page"].again = true;
    answer(1);
    WAIT_FOR(exchange(0)["closed"].isTrue()) << page().encode().toStdString();
    expectSound(1);
    EXPECT_TRUE(page()["error"].text().isEmpty()) << page()["error"].text().toStdString();

    await(service.stopScreenShare());
    EXPECT_FALSE(SystemAudio::isRunning());
    EXPECT_FALSE(service.peerConnection());
    EXPECT_FALSE(service.audioSubscription());
    EXPECT_FALSE(service.cachedMetadata());
    WAIT_FOR(exchange(1)["closed"].isTrue()) << page().encode().toStdString();
}

TEST_F(HelperPeer, AFailedExchangeStopsTheCaptureItStarted)
{
    // The text is no session description, so the exchange must throw and leave neither a capture
    // nor a connection behind.
    EXPECT_THROW(await(MeetingHelperPeerService::instance().handleLocalSdpExchange("no description", "offer")), Error);
    EXPECT_FALSE(SystemAudio::isRunning());
    EXPECT_FALSE(MeetingHelperPeerService::instance().peerConnection());
}

TEST_F(HelperPeer, AStopWinsOverTheExchangeUnderWay)
{
    MeetingHelperPeerService& service = MeetingHelperPeerService::instance();
    ASSERT_TRUE(eventually([&] { return !page()["offers"].items().isEmpty(); })) << page().encode().toStdString();
    const Json offer = page()["offers"].items().first();
    // The task is kept without being awaited, so the stop below arrives before the exchange has
    // been seen to finish.
    const Task<Json> exchanged = service.handleLocalSdpExchange(offer["sdp"].text(), offer["type"].text());
    await(service.stopScreenShare());
    EXPECT_THROW(await(exchanged), Error) << "no answer for a page that has stopped";
    EXPECT_FALSE(service.peerConnection());
    EXPECT_FALSE(service.audioSubscription());
    EXPECT_FALSE(SystemAudio::isRunning());
}

/// What the capture gave its listeners.
struct HeardAudio : QObject {
    HeardAudio()
    {
        SystemAudio::events().listen(this, [this](const QVariantMap& event) { buffers += event["type"] == "audio"; });
    }
    int buffers = 0;
};

TEST_F(HelperPeer, SharesTheCaptureWithAMeetingsScreenShare)
{
    MeetingHelperPeerService& service = MeetingHelperPeerService::instance();
    // Only the address matters: it identifies this holder of the capture, and the same one must be
    // given to stop().
    const int screenShare = 0;
    const HeardAudio share;
    ASSERT_TRUE(await(SystemAudio::start(&screenShare)));

    // The page's exchanges and its stop leave the share's sound running.
    answer(0);
    expectSound(0);
    server.state<devserver::BridgePeers>().pages["page"].again = true;
    answer(1);
    expectSound(1);
    await(service.stopScreenShare());
    ASSERT_TRUE(SystemAudio::isRunning());
    // Counted after the page's stop, so only later buffers pass: with 40 heard here, the wait ends
    // at 46.
    const int heard = share.buffers;
    WAIT_FOR(share.buffers > heard + 5);

    // And the share's end leaves the page's sound running.
    server.state<devserver::BridgePeers>().pages["page"].again = true;
    answer(2);
    expectSound(2);
    SystemAudio::stop(&screenShare);
    // Taken after the share has let go, so the growth shows that the page's hold alone keeps the
    // capture going.
    const qint64 sent = exchange(2)["audioMessages"].integer();
    WAIT_FOR(exchange(2)["audioMessages"].integer() > sent + 5) << page().encode().toStdString();
    // The last holder leaves here, and only now may the capture end.
    await(service.stopScreenShare());
    EXPECT_FALSE(SystemAudio::isRunning());
}

} // namespace
} // namespace ondrel::test
