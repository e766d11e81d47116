#pragma once

namespace ondrel {

class SubWindow;
struct MeetingLaunch;

/// The start of a meeting window from its argument text: a text that is no JSON object, or a launch id that is no
/// longer the stored one, closes the window unseen; otherwise the window is set up, shown and runs the meeting app.
/// The secure store is loaded.
void startMeetingWindow(SubWindow& window);

/// Sets `window` up as a meeting window and runs the meeting app in it.
void runMeetingWindow(SubWindow& window, const MeetingLaunch& launch);

} // namespace ondrel
