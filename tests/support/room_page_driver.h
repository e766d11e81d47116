#pragma once

#include "features/meeting/pages/meeting_room_page.h"
#include "features/meeting/widgets/meeting_control_bar.h"
#include "shared/kit/layout.h"
#include "support/test.h"
#include "support/ui.h"

namespace ondrel::test {

inline MeetingRoomPage* pageOf(const QWidget* window)
{
    return descendantsOf<MeetingRoomPage>(window).value(0);
}

/// A place on the stage that no control takes.
inline QPoint stageSpot(const QWidget* window)
{
    return {window->width() / 2, window->height() / 3};
}

/// Brings back the bars of the driven meeting window when they have hidden themselves, and waits until they have slid
/// in.
inline void showBars(const QWidget* window)
{
    if (!pageOf(window)->areControlsShown())
        clickAt(stageSpot(window));
    const auto* bar = descendantsOf<MeetingControlBar>(window).value(0);
    EXPECT_TRUE(eventually([&] { return bar->geometry().bottom() == pageOf(window)->height() - 1; }));
}

} // namespace ondrel::test
