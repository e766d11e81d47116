/*
 * Shots the web meeting overlay in full and as a card, once with a working browser engine and once
 * without, and a meeting whose address cannot be opened. The overlay belongs to a single manager
 * shared by the tests, so those that show it close it at the end.
 */
#include "core/common/path.h"
#include "devserver/web_meetings.h"
#include "shared/navigation/router.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shots/shots.h"
#include "support/ui.h"
#include "support/web_engine.h"

#include <QJsonObject>

namespace ondrel::test {

TEST_P(Shots, WebMeeting)
{
    // Checked before useBrowserEngine(), so the other sizes skip without starting the engine.
    if (GetParam() != wideWindow)
        GTEST_SKIP() << "the browser engine starts once in a process";
    if (!useBrowserEngine())
        GTEST_SKIP() << "the browser engine does not run under the sanitizers";
    launchSignedIn(GetParam());
    MeetingPipManager& manager = MeetingPipManager::instance();
    manager.showMeeting(server.apiUrl() + Path("/webmeeting/room.html").with("room", "7").toString(), "7");
    // The page itself reports ready to the server, which shows that its script has run.
    WAIT_FOR(server.state<devserver::WebMeetings>().latest("meeting")["ready"].isTrue());
    shot("web-meeting-full");
    manager.minimize();
    shot("web-meeting-card");
    manager.close();
}

TEST_P(Shots, WebMeetingError)
{
    // Without the engine the overlay shows its error cover.
    launchSignedIn(GetParam());
    MeetingPipManager::instance().showMeeting(server.apiUrl() + "/webmeeting/room.html", "7");
    ASSERT_TRUE(sees("无法建立连接"));
    shot("web-meeting-error");
    MeetingPipManager::instance().minimize();
    shot("web-meeting-error-card");
    MeetingPipManager::instance().close();
}

TEST_P(Shots, WebMeetingUnopenable)
{
    launchSignedIn(GetParam());
    // An ftp address is no web page, so the room page shows its error instead of a meeting.
    routerProvider().push("/ondrel_meeting_room", QJsonObject{{"joinUrl", "ftp://127.0.0.1/room"}, {"roomId", "7"}});
    ASSERT_TRUE(sees("会议地址无效，无法打开网页会议"));
    shot("web-meeting-unopenable");
}

} // namespace ondrel::test
