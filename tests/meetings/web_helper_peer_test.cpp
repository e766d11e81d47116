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

constexpr char metadata[] = R"({"type":"metadata","sampleRate":48000.0,"channels":2,"isNonInterleaved":false})";

TEST(HelperPeerMetadata, IsWrittenByHand)
{
    struct Case {
        QVariantMap metadata;
        QString text;
    };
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
        qputenv("ONDREL_SYSTEM_AUDIO", "audiotestsrc is-live=true wave=square volume=0.3");
        qputenv("ONDREL_ICE_ADDRESSES", "127.0.0.1");
        browser.open(server.apiUrl() + Path("/peer/audio_bridge.html").with("peer", "page").toString());
    }

    Json page() const { return server.state<devserver::BridgePeers>().latest("page"); }
    Json exchange(int index) const { return page()["exchanges"].items().value(index); }

    /// Hands the page's offer to the client, and its answer back to the page.
    void answer(int index)
    {
        ASSERT_TRUE(eventually([&] { return page()["offers"].items().size() > index; }))
            << page().encode().toStdString();
        const Json offer = page()["offers"].items().at(index);
        const Json answered = await(
            MeetingHelperPeerService::instance().handleLocalSdpExchange(offer["sdp"].text(), offer["type"].text()));
        EXPECT_EQ(answered["type"].text(), "answer");
        EXPECT_TRUE(answered["sdp"].text().contains("a=candidate")) << "the answer waits for its candidates";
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

    server.state<devserver::BridgePeers>().pages["page"].again = true;
    answer(1);
    WAIT_FOR(exchange(0)["closed"].isTrue()) << page().encode().toStdString();
    expectSound(1);
    EXPECT_TRUE(page()["error"].text().isEmpty()) << page()["error"].text().toStdString();

    await(service.stopScreenShare());
    EXPECT_FALSE(SystemAudio::isRunning());
    EXPECT_FALSE(service.hasConnection());
    WAIT_FOR(exchange(1)["closed"].isTrue()) << page().encode().toStdString();
}

TEST_F(HelperPeer, AFailedExchangeStopsTheCaptureItStarted)
{
    EXPECT_THROW(await(MeetingHelperPeerService::instance().handleLocalSdpExchange("no description", "offer")), Error);
    EXPECT_FALSE(SystemAudio::isRunning());
    EXPECT_FALSE(MeetingHelperPeerService::instance().hasConnection());
}

} // namespace
} // namespace ondrel::test
