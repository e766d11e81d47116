#include "devserver/call_book.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, PrivateCallRinging)
{
    setTimeScale(0.05);
    launchSignedIn(GetParam());
    WAIT_FOR(server.sockets().isOnline(devserver::demo::me));
    server.state<devserver::CallBook>().setup(devserver::demo::su, devserver::demo::me, "video");
    ASSERT_TRUE(sees("邀请你进行视频通话"));
    shot("private-call-ringing");
    click("挂断");
    ASSERT_TRUE(sees("通话已结束"));
}

} // namespace ondrel::test
