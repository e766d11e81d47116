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

/// Brings back the bars of the driven meeting window when they have hidden themselves, as the pointer reaching for
/// them does, and waits until they are in place. The pointer moves even while they show: their five seconds start
/// again, so that they cannot hide between this and the click that follows on a busy machine.
inline void showBars(const QWidget* window)
{
    // Two places, so that the pointer moves wherever it rested.
    for (const QPoint by : {QPoint(0, 0), QPoint(1, 1)})
        hover(stageSpot(window) + by);
    const auto* bar = descendantsOf<MeetingControlBar>(window).value(0);
    EXPECT_TRUE(eventually([&] { return bar->geometry().bottom() == pageOf(window)->height() - 1; }));
}

} // namespace ondrel::test
