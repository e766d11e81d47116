/*
 * Tests the devserver's media server, mostly through headless browser clients: media and data both
 * ways, camera layers, refused tokens, removals and recovery from a cut link. The fixture starts a
 * devserver and makes tokens for one fixed room, which a test creates before its peers join. Peers
 * run at their own pace, so the tests wait for a reported state and make exact checks after it.
 * The server's participant list serves as a second view of what the clients report.
 */
#include "core/common/clock.h"
#include "devserver/media_server.h"
#include "support/devserver.h"
#include "support/meeting_peer.h"
#include "support/pictures.h"
#include "support/test.h"

#include <QTcpSocket>

namespace ondrel::test {
namespace {

using devserver::MediaServer;
using devserver::MeetingGrant;

// LiveKit's DisconnectReason, as its client reports it.
constexpr int duplicateIdentity = 2;
constexpr int participantRemoved = 4;
constexpr int roomDeleted = 5;

constexpr char room[] = "100200300";

/// The devserver's media server with one room, and tokens for it.
class MediaServerTest : public testing::Test {
protected:
    // The display name holds Chinese characters, so the checks on it also show that such text
    // survives the way from the token to the other client: "bob" appears as "名字 bob".
    QString tokenFor(const QString& identity)
    {
        return media.token({.identity = identity, .name = "名字 " + identity, .room = room});
    }

    // Must stay declared before `media`, which is initialised from it.
    devserver::Server& server = startDevserver(Seed::Nothing);
    MediaServer& media = server.state<MediaServer>();
};

TEST(MediaServerProcess, StartsOnFirstUseAndEndsWithItsOwner)
{
    auto media = std::make_unique<MediaServer>();
    // Constructing the object starts nothing; createRoom is the first call that needs the server
    // running.
    EXPECT_FALSE(media->isRunning());
    media->createRoom(room);
    ASSERT_TRUE(media->isRunning());
    EXPECT_TRUE(media->participants(room).isEmpty());
    EXPECT_THROW(media->endRoom("no such room"), devserver::Refusal);

    // Copied out first, because the object that knows the address is gone after the reset.
    const QUrl url(media->url());
    media.reset();
    // Nothing listens there any more: neither this process nor the media server.
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    EXPECT_FALSE(socket.waitForConnected(3000));
}

TEST_F(MediaServerTest, TwoBrowserClientsExchangeMediaAndDataBothWays)
{
    // Fails the test where the browser is missing, rather than skipping it unnoticed.
    ASSERT_TRUE(HeadlessChromium::isInstalled());
    media.createRoom(room);
    MeetingPeer alice(server, "alice", tokenFor("alice"));
    MeetingPeer bob(server, "bob", tokenFor("bob"));
    // More than ten frames show a running stream and not a lone first picture, and energy above
    // zero shows that the audio is not silence.
    WAIT_FOR(alice.framesFrom("bob") > 10 && bob.framesFrom("alice") > 10 && alice.audioEnergyFrom("bob") > 0 &&
             bob.audioEnergyFrom("alice") > 0)
        << alice.report().encode().toStdString() << "\n"
        << bob.report().encode().toStdString();
    EXPECT_EQ(alice.nameOf("bob"), "名字 bob");

    alice.send(R"({"type":"chat","message":"你好"})");
    // The second argument names the identities that receive the message; the call above has none
    // and addresses the whole room.
    bob.send(R"({"type":"mic_request_response","approved":true})", {"alice"});
    WAIT_FOR(bob.dataFrom("alice").size() == 1 && alice.dataFrom("bob").size() == 1);
    EXPECT_EQ(bob.dataFrom("alice")[0], R"({"type":"chat","message":"你好"})");
    EXPECT_EQ(alice.dataFrom("bob")[0], R"({"type":"mic_request_response","approved":true})");

    // From the service itself, to one identity: it comes without a sender, and only there.
    media.sendData(room, "for bob", {"bob"});
    media.sendData(room, "for all");
    // "for all" was sent after "for bob", so its arrival is a sensible moment to look at alice's
    // list for a message that was not meant for her.
    WAIT_FOR(alice.dataFrom("").contains("for all") && bob.dataFrom("").size() == 2);
    EXPECT_EQ(alice.dataFrom(""), QStringList{"for all"});

    media.updateParticipant(room, "bob", "新名字", R"({"role":"member"})");
    WAIT_FOR(alice.nameOf("bob") == "新名字");
    const QList<Json> participants = media.participants(room);
    ASSERT_EQ(participants.size(), 2);
    // One camera and one microphone for each of the two peers.
    for (const Json& participant : participants)
        EXPECT_EQ(participant["tracks"].items().size(), 2) << participant.encode().toStdString();
    EXPECT_TRUE(alice.error().isEmpty()) << alice.error().toStdString();
    EXPECT_TRUE(bob.error().isEmpty()) << bob.error().toStdString();
}

TEST_F(MediaServerTest, EachSubscriberGetsTheCameraLayerThatFitsTheSizeItAsks)
{
    media.createRoom(room);
    // The browser's camera goes out in three layers, 320x180, 640x360 and 1280x720.
    MeetingPeer alice(server, "alice", tokenFor("alice"), MeetingPeer::Sends::Camera);
    // An empty size asks for no particular one and gets the largest layer. 600x300 lies between
    // two layers: 320x180 would be too small, so the next one up, 640x360, is sent.
    const struct {
        QString identity;
        QSize asks;
        QSize gets;
    } cases[] = {
        {"whole", {}, {1280, 720}},
        {"small", {320, 180}, {320, 180}},
        {"between", {600, 300}, {640, 360}},
    };
    // All subscribers are started before the first is checked, so the three sizes are served from
    // the same camera at the same time and one request must not change another's layer.
    std::vector<std::unique_ptr<MeetingPeer>> peers;
    for (const auto& each : cases)
        peers.push_back(std::make_unique<MeetingPeer>(server, each.identity, tokenFor(each.identity),
                                                      MeetingPeer::Sends::Nothing, each.asks));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].identity.toStdString());
        WAIT_FOR(peers[i]->frameSizeFrom("alice") == cases[i].gets) << peers[i]->report().encode().toStdString();
        EXPECT_TRUE(showsLive([&] { return peers[i]->pictureFrom("alice"); }, Source::BrowserCamera));
    }
}

TEST_F(MediaServerTest, RefusesTokensAsTheServiceDoes)
{
    media.createRoom(room);
    // Keeps the server's own key and changes only the secret, so that the signature is what fails
    // and not the lookup of the key.
    const devserver::MeetingKeys otherKeys{media.keys().key, "another secret"};
    const MeetingGrant grant{.identity = "eve", .room = room};
    // A day back, 86,400,000 ms, which is beyond the life of a token signed then. The product is
    // computed as int: 24 hours fit, 25 days would overflow.
    const qint64 longAgo = nowMs() - 24 * 3600 * 1000;
    const struct {
        QString name;
        QString token;
        QString failure;
    } cases[] = {
        {"wrongSecret", devserver::signMeetingToken(grant, otherKeys, nowMs()), "signature is invalid"},
        {"expired", devserver::signMeetingToken(grant, media.keys(), longAgo), "token is expired"},
        {"otherRoom", media.token({.identity = "eve", .room = "999"}), "requested room does not exist"},
    };
    std::vector<std::unique_ptr<MeetingPeer>> peers;
    for (const auto& each : cases)
        peers.push_back(std::make_unique<MeetingPeer>(server, each.name, each.token, MeetingPeer::Sends::Nothing));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        WAIT_FOR(peers[i]->stage() == "refused") << peers[i]->report().encode().toStdString();
        // Looks for the reason within the text, as the client may put words of its own around it.
        EXPECT_TRUE(peers[i]->failure().contains(cases[i].failure)) << peers[i]->failure().toStdString();
    }
    // A refused token must leave no trace of "eve" in the room.
    EXPECT_TRUE(media.participants(room).isEmpty());
}

TEST_F(MediaServerTest, RemovalsReachTheClientsWithTheirReasons)
{
    media.createRoom(room);
    // The peer's label and its identity differ on purpose: "first" and "second" both carry a token
    // for "alice", which is what makes them collide.
    MeetingPeer first(server, "first", tokenFor("alice"), MeetingPeer::Sends::Nothing);
    MeetingPeer bob(server, "bob", tokenFor("bob"), MeetingPeer::Sends::Nothing);
    // Two that join at once may each find the other in the room rather than see it join.
    WAIT_FOR(first.stage() == "connected" && bob.stage() == "connected");
    // The server must list both before the second "alice" joins, or the test could not tell a
    // replacement from a late first join.
    WAIT_FOR(media.participants(room).size() == 2);

    // The same identity joining elsewhere pushes the first out.
    MeetingPeer second(server, "second", tokenFor("alice"), MeetingPeer::Sends::Nothing);
    WAIT_FOR(first.stage() == "disconnected");
    EXPECT_EQ(first.disconnectReason(), duplicateIdentity);
    WAIT_FOR(second.stage() == "connected");
    WAIT_FOR(bob.events().contains("left:alice"));

    // By now "alice" is the second peer, so the removal hits that one, and bob must stay
    // connected.
    media.removeParticipant(room, "alice");
    WAIT_FOR(second.stage() == "disconnected");
    EXPECT_EQ(second.disconnectReason(), participantRemoved);
    EXPECT_EQ(bob.stage(), "connected");

    media.endRoom(room);
    WAIT_FOR(bob.stage() == "disconnected");
    EXPECT_EQ(bob.disconnectReason(), roomDeleted);
    // An ended room is refused as unknown, whereas an existing room without participants gives an
    // empty list.
    EXPECT_THROW(media.participants(room), devserver::Refusal);
}

TEST_F(MediaServerTest, ClientsResumeAfterTheirSignalLinkIsCut)
{
    // A stalled link is noticed after the ping time-out.
    media.setPingTimes(1, 3);
    // This first use starts the server, so the ping times are set before it.
    media.createRoom(room);
    // Small pictures: what is tested is the resumption, and a loaded machine carries them at their pace.
    const auto small = MeetingPeer::Video::Small;
    MeetingPeer alice(server, "alice", tokenFor("alice"), MeetingPeer::Sends::CameraAndMicrophone, {}, small);
    MeetingPeer bob(server, "bob", tokenFor("bob"), MeetingPeer::Sends::CameraAndMicrophone, {}, small);
    WAIT_FOR(alice.framesFrom("bob") > 10 && bob.framesFrom("alice") > 10)
        << alice.report().encode().toStdString() << '\n'
        << bob.report().encode().toStdString();
    // Pairs such as "alice=<sid>", sorted because the server's order may vary. LiveKit gives a
    // participant that joins anew another sid, so equal lists before and after mean that both
    // sessions were resumed.
    const auto sids = [&] {
        QStringList sids;
        for (const Json& participant : media.participants(room))
            sids.append(participant["identity"].text() + "=" + participant["sid"].text());
        sids.sort();
        return sids;
    };
    const QStringList before = sids();

    // Each way of cutting is tried on a different peer: alice's link is closed, bob's goes silent
    // while it stays open.
    for (const auto& [cut, peer, identity] :
         {std::tuple{MediaServer::Cut::Close, &alice, "alice"}, std::tuple{MediaServer::Cut::Stall, &bob, "bob"}}) {
        SCOPED_TRACE(identity);
        // Counted before the cut, so that only a reconnection that follows it satisfies the wait.
        const qsizetype resumes = peer->events().count("reconnected");
        media.cutSignal(room, identity, cut);
        WAIT_FOR(peer->events().count("reconnected") > resumes) << peer->report().encode().toStdString();
        EXPECT_TRUE(peer->events().contains("signalReconnecting"));
        EXPECT_EQ(peer->stage(), "published");
        // Media flows again both ways.
        const int frames[] = {alice.framesFrom("bob"), bob.framesFrom("alice")};
        // The counts keep growing from the start of the test, so they are measured against their
        // value after the reconnection: from 57 frames the wait ends at 68.
        WAIT_FOR(alice.framesFrom("bob") > frames[0] + 10 && bob.framesFrom("alice") > frames[1] + 10);
        WAIT_FOR(alice.audioEnergyFrom("bob") > 0 && bob.audioEnergyFrom("alice") > 0);
    }
    // Both resumed as the participants they were, and the other side never saw either leave or join again.
    EXPECT_EQ(sids(), before);
    alice.send("after the cuts");
    WAIT_FOR(bob.dataFrom("alice") == QStringList{"after the cuts"});
    for (const MeetingPeer* peer : {&alice, &bob}) {
        const QStringList events = peer->events();
        EXPECT_TRUE(events.filter("left:").isEmpty()) << events.join(",").toStdString();
        // Of two peers that start together, one may see the other join while the other finds it
        // already there, so none or one is right. A second would mean a fresh join after a cut.
        EXPECT_LE(events.filter("joined:").size(), 1) << events.join(",").toStdString();
    }
}

} // namespace
} // namespace ondrel::test
