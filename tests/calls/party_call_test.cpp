/*
 * Plays whole calls over one devserver, between scripted parties and, in one test, a browser page,
 * and judges them by the sound and pictures that arrive. A test acts on one side and then waits
 * for the signal or the media on the other, since both come asynchronously. Parties and pages are
 * locals of a test or block, so the ends of a call go away with their scope, while the server is
 * held by reference.
 */
#include "core/media/webrtc.h"
#include "devserver/call_book.h"
#include "devserver/world/world.h"
#include "support/browser_peer.h"
#include "support/call_party.h"
#include "support/devserver.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

using devserver::UserId;
using devserver::demo::chen;
using devserver::demo::me;
using devserver::demo::su;
using Role = BrowserPeer::Role;

// Positions count all the party's frames, also those that are no private signal, so two results
// for one party can be compared as an order.
qsizetype firstIndexOf(const CallParty& party, qint64 type)
{
    const auto found = std::ranges::find_if(party.frames(), [type](const Json& frame) {
        const auto signal = CallSignal::privateOf(frame);
        return signal && signal->type == type;
    });
    // Without a match this is frames().size(): among 7 frames a missing type gives 7, behind those
    // that came.
    return found - party.frames().begin();
}

/// Calls between the test's own parties and the browser, through the devserver, with media on loopback.
class PartyCall : public testing::Test {
protected:
    PartyCall() : server(startDevserver()) { useTestMediaDevices(); }

    static bool hearsAndSees(const CallParty& party, bool video)
    {
        // Voice needs sound alone. Video needs at least 11 decoded frames as well, so a lone first
        // picture does not pass for a running stream.
        return party.audioEnergy() > 0 && (!video || party.framesDecoded() > 10);
    }

    devserver::Server& server;
};

TEST_F(PartyCall, TwoPartiesCallEachOtherAndTheCalleeOpensNothingBeforeItAccepts)
{
    CallParty caller(server, me), callee(server, su);
    caller.call(su, "video");
    WAIT_FOR(callee.received(101));
    // Meaningful only after the wait above: the invitation has arrived, and the callee must still
    // hold no capture.
    EXPECT_EQ(callee.localStream(), nullptr);
    callee.accept();
    WAIT_FOR(hearsAndSees(caller, true) && hearsAndSees(callee, true))
        << caller.failures().join("; ").toStdString() << callee.failures().join("; ").toStdString();
    EXPECT_EQ(caller.connectedTo(), QList<UserId>{su});

    caller.hangUp();
    // The callee lets go of its capture in answer to the signal, so the two are waited for
    // together.
    WAIT_FOR(callee.received(106) && callee.localStream() == nullptr);
    EXPECT_EQ(caller.localStream(), nullptr);
    EXPECT_TRUE(caller.failures().isEmpty() && callee.failures().isEmpty())
        << caller.failures().join("; ").toStdString() << callee.failures().join("; ").toStdString();
}

TEST_F(PartyCall, TheBrowserCallsAPartyAndIsCalledBackInVoiceAndVideo)
{
    ASSERT_TRUE(BrowserPeer::isInstalled());
    for (const QString mode : {"video", "voice"}) {
        const bool video = mode == "video";
        {
            // The inner braces matter: this party is destroyed before the next block brings up a
            // browser as the same user.
            CallParty callee(server, su);
            BrowserPeer caller(server, me, Role::Caller, su, mode);
            WAIT_FOR(callee.received(video ? 101 : 100)) << caller.error().toStdString();
            callee.accept();
            WAIT_FOR(hearsAndSees(callee, video) && caller.audioEnergy() > 0 && (!video || caller.framesDecoded() > 10))
                << caller.report().encode().toStdString() << callee.failures().join("; ").toStdString();
            callee.hangUp();
            WAIT_FOR(caller.stage() == "hungUp");
        }
        {
            BrowserPeer callee(server, su, Role::Callee, me);
            // The call goes out only once the page reports that it is ready to be called.
            WAIT_FOR(callee.stage() == "waiting") << callee.error().toStdString();
            CallParty caller(server, me);
            caller.call(su, mode);
            // The page sends its first candidates before its answer.
            WAIT_FOR(hearsAndSees(caller, video) && callee.audioEnergy() > 0 && (!video || callee.framesDecoded() > 10))
                << callee.report().encode().toStdString() << caller.failures().join("; ").toStdString();
            EXPECT_LT(firstIndexOf(caller, 109), firstIndexOf(caller, 108));
            callee.hangUp();
            WAIT_FOR(caller.received(106));
            EXPECT_TRUE(caller.failures().isEmpty()) << caller.failures().join("; ").toStdString();
        }
    }
}

TEST_F(PartyCall, ThreeMembersOfAGroupCallSeeEachOther)
{
    constexpr qint64 group = 30001;
    server.state<devserver::World>().createGroup("通话群", me, {me, su, chen}, group);
    CallParty host(server, me), first(server, su), second(server, chen);
    host.hostGroup(group);
    first.joinGroup(group);
    // The third member joins only when the first pair stands, so it enters a running call of two.
    WAIT_FOR(host.connectedTo() == QList<UserId>{su} && first.connectedTo() == QList<UserId>{me});
    second.joinGroup(group);
    WAIT_FOR(host.connectedTo().size() == 2 && first.connectedTo().size() == 2 && second.connectedTo().size() == 2)
        << host.failures().join("; ").toStdString() << first.failures().join("; ").toStdString()
        << second.failures().join("; ").toStdString();
    // Asked per sender, which makes 3 x 2 = 6 directions; a sum over all senders could hide one
    // dead link.
    for (const CallParty* party : {&host, &first, &second})
        for (const UserId other : party->connectedTo())
            WAIT_FOR(party->framesDecoded(other) > 10 && party->audioEnergy(other) > 0)
                << party->id() << " from " << other;

    first.sendDevices(false, true);
    WAIT_FOR(host.received(211) && second.received(211));
    second.quitGroup();
    // The two who stay must drop the third and keep their own link, so the lists shrink from two
    // entries to one.
    WAIT_FOR(host.connectedTo() == QList<UserId>{su} && first.connectedTo() == QList<UserId>{me});
    // The host is counted in from its first heartbeat on.
    EXPECT_FALSE(server.state<devserver::CallBook>().groupCallMembers(group).contains(chen));
}

} // namespace
} // namespace ondrel::test
