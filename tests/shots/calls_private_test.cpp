/*
 * Takes pictures of a private call, first ringing and then connected by voice and by video.
 * Ringing needs just an entry in the server's call book, while the connected calls have a
 * simulated caller at the other end.
 */
#include "devserver/call_book.h"
#include "features/message/pages/calls/private_call_widget.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shots/shots.h"
#include "support/call_party.h"

namespace ondrel::test {

namespace {

// Null when no call view is up or it is of another type, so wait for a result before using it.
PrivateCall* runningCall()
{
    auto* view = dynamic_cast<ChatPrivateVideoWidget*>(CallPipManager::instance().callView());
    return view ? &view->call() : nullptr;
}

} // namespace

TEST_P(Shots, PrivateCallRinging)
{
    launchSignedIn(GetParam());
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    server.state<devserver::CallBook>().setup(devserver::demo::su, devserver::demo::me, "video");
    ASSERT_TRUE(sees("邀请你进行视频通话"));
    shot("private-call-ringing");
}

TEST_P(Shots, PrivateCallConnected)
{
    useTestMediaDevices();
    launchSignedIn(GetParam());
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    CallParty party(server, devserver::demo::su);
    for (const QString mode : {"voice", "video"}) {
        party.call(devserver::demo::me, mode);
        WAIT_FOR(runningCall());
        click("接听");
        WAIT_FOR(runningCall()->isConnected());
        // A video call counts as connected before pictures flow, so this waits for video in both
        // directions.
        if (mode == u"video")
            WAIT_FOR(runningCall()->media().remoteRenderer().hasSource() && party.framesDecoded() > 0);
        shot("private-call-" + mode);
        click("挂断");
        // The next round calls the same user, so the old call and its closing notice must be gone
        // first.
        WAIT_FOR(!CallPipManager::instance().isActive());
        ASSERT_TRUE(seesNo("通话已结束"));
    }
}

} // namespace ondrel::test
