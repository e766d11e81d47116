/*
 * Decides whether a started meeting window may open, then sets it up and hands it to the meeting
 * module. `startMeetingWindow` checks the argument text and the launch id before
 * `runMeetingWindow` does the set-up; whichever of them gives up closes the window through
 * `closeUnseen`.
 */
#include "shell/meeting_window_start.h"

#include "core/common/log.h"
#include "core/network/secure_storage_helper.h"
#include "core/platform/modules.h"
#include "shared/utils/meeting_launch.h"
#include "shared/widgets/window/sub_window.h"

namespace ondrel {

namespace {

void closeUnseen(SubWindow& window)
{
    window.hide();
    // `runMeetingWindow` may have turned this on already, and it has to be off before `close`.
    window.setPreventClose(false);
    window.close();
}

} // namespace

void startMeetingWindow(SubWindow& window)
{
    const Json argument = Json::parse(window.arguments());
    if (!argument.isObject()) {
        debugLog("[MeetingWindow] 启动参数不是 JSON 对象，静默关闭");
        return closeUnseen(window);
    }
    const MeetingLaunch launch = MeetingLaunch::fromJson(argument);
    const std::optional<QString> active = SecureStorageHelper::readNow(MeetingLaunch::activeLaunchIdKey);
    // A launch without an id skips the comparison. With an id, a missing stored id also counts as
    // different, so the window closes.
    if (launch.launchId && launch.launchId != active) {
        debugLog("[MeetingWindow] 检测到该会议窗口已退出或失效 (launchId: %1, active: %2)，取消复活并静默关闭",
                 *launch.launchId, active.value_or("null"));
        return closeUnseen(window);
    }
    runMeetingWindow(window, launch);
    window.focus();
}

void runMeetingWindow(SubWindow& window, const MeetingLaunch& launch)
{
    window.setWindowTitle("Ondrel会议 - 会议号: " + launch.roomId);
    window.setMinimumSize(800, 600);
    window.resize(1200, 800);
    window.center();
    // The room page leaves the meeting when the window is closed.
    window.setPreventClose(true);
    using Run = void(SubWindow*, const MeetingLaunch*);
    // The entry is found by name at run time, so no compiler checks that `Run` matches the
    // module's function; change both together.
    if (const auto run = moduleEntry<Run>("ondrel_meeting", "ondrelRunMeetingWindow")) {
        run(&window, &launch);
        window.show();
    } else {
        closeUnseen(window);
    }
}

} // namespace ondrel
