#pragma once

#include "devserver/meeting_book.h"
#include "shared/widgets/window/sub_window.h"
#include "support/app_test.h"

namespace ondrel::test {

/// A journey from the meeting entry page, for `me` with a 500-person membership.
class MeetingEntry : public AppTest {
protected:
    MeetingEntry()
    {
        QJsonObject& profile = server.accounts().at(devserver::demo::me).profile;
        profile["maxMeetingCount"] = 500;
        profile["meetingVipExpireTime"] = QDateTime::currentDateTime().addMonths(7).toMSecsSinceEpoch();
    }

    void openEntry(QSize size = wideWindow)
    {
        launchSignedIn(size);
        routerProvider().push("/ondrel_meeting");
        WAIT_FOR(location() == "/ondrel_meeting");
        ASSERT_TRUE(sees("立即加入"));
    }

    /// Waits until no toast shows: one can bear the same text as the field's hint.
    static void waitForToasts()
    {
        WAIT_FOR(mainWindow()->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly).isEmpty());
    }

    /// The text of the toast that shows, if any.
    static QString toastText()
    {
        const QList<QWidget*> toasts = mainWindow()->findChildren<QWidget*>("toast", Qt::FindDirectChildrenOnly);
        return toasts.isEmpty() ? QString() : toasts.last()->accessibleName();
    }

    /// A meeting that another user holds.
    QString runningMeeting(devserver::UserId host = devserver::demo::chen)
    {
        return server.state<devserver::MeetingBook>().open(host, 10).roomId;
    }

    /// From here on a meeting window closes as it opens, as one that could not be opened: the room runs in the main
    /// window.
    static void withoutAWindow()
    {
        SubWindow::setMain([](SubWindow& window) { window.close(); });
    }

    /// The one meeting window, once it is there.
    static SubWindow* meetingWindow()
    {
        SubWindow* window = nullptr;
        const bool opened = eventually([&] {
            const QList<SubWindow*> windows = SubWindow::all();
            window = windows.size() == 1 && windows[0]->isVisible() ? windows[0] : nullptr;
            return window != nullptr;
        });
        return opened ? window : nullptr;
    }
};

} // namespace ondrel::test
