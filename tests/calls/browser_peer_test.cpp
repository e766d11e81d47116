#include "devserver/call_book.h"
#include "support/browser_peer.h"
#include "support/call_party.h"
#include "support/devserver.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

using devserver::demo::me;
using devserver::demo::su;
using Role = BrowserPeer::Role;

TEST(BrowserPeers, CallEachOtherThroughTheDevserver)
{
    ASSERT_TRUE(BrowserPeer::isInstalled());
    devserver::Server& server = startDevserver();
    BrowserPeer callee(server, su, Role::Callee, me);
    WAIT_FOR(callee.stage() == "waiting") << callee.error().toStdString();
    BrowserPeer caller(server, me, Role::Caller, su, "video");
    WAIT_FOR(caller.framesDecoded() > 10 && callee.framesDecoded() > 10 && caller.audioEnergy() > 0 &&
             callee.audioEnergy() > 0)
        << caller.report().encode().toStdString() << "\n"
        << callee.report().encode().toStdString();
    caller.hangUp();
    WAIT_FOR(callee.stage() == "hungUp");
    EXPECT_EQ(server.state<devserver::CallBook>().privateCall(me, su)->stage, devserver::CallBook::Stage::Ended);
}

TEST(BrowserPeers, ClosingThePageEndsTheCallForTheOtherParty)
{
    setTimeScale(0.05);
    devserver::Server& server = startDevserver();
    BrowserPeer callee(server, su, Role::Callee, me);
    WAIT_FOR(callee.stage() == "waiting") << callee.error().toStdString();
    CallParty caller(server, me);
    caller.post(Path("/webrtc/private/setup").with("uid", su).with("mode", "voice"));
    caller.beat(Path("/webrtc/private/heartbeat").with("uid", su));
    WAIT_FOR(caller.received(102));
    // The page beats as well: the call outlasts the limit.
    WAIT_FOR(caller.heartbeats() >= 5);
    EXPECT_FALSE(caller.received(105));
    EXPECT_GT(server.state<devserver::CallBook>().privateCall(me, su)->calleeBeats, 0);

    callee.close();
    WAIT_FOR(caller.received(105));
    EXPECT_EQ(caller.signalsOf(105)[0].content().text(), devserver::CallBook::silenceReason);
}

} // namespace
} // namespace ondrel::test
