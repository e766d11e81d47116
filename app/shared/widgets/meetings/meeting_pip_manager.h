#pragma once

#include "core/common/state.h"
#include "shared/widgets/meetings/meeting_overlay.h"

#include <QPointer>
#include <QWidget>

namespace ondrel {

/// The one web meeting of the main window: its page in an overlay above every route, full size over the pages with
/// "/ondrel_meeting_room" standing beneath it, or a 120 x 180 card that can be dragged. While it holds its overlay a
/// meeting is in progress, and `callInProgressProvider()` says so, so that calls and voice notes wait.
class MeetingPipManager : public QObject {
public:
    static MeetingPipManager& instance();

    static constexpr QSize cardSize{120, 180};
    /// The card keeps this far below the top of the pages; the window has no safe area of its own.
    static constexpr int topPadding = 0;

    /// Shows the meeting page at `joinUrl`; nothing while one is shown, not even a new address.
    void showMeeting(const QString& joinUrl, const QString& roomId);
    /// The card, and the placeholder route goes.
    void minimize();
    /// Full size again, over the placeholder route pushed anew.
    void maximize();
    /// The card's left and top edge, in logical pixels from the top-left corner of the window's pages.
    void updatePosition(double x, double y);
    /// Removes the overlay and its page, and ends the page's audio bridge.
    void close();

    bool hasEntry() const { return m_entry != nullptr; }
    bool isMinimized() const { return m_isMinimized; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    const QString& joinUrl() const { return m_joinUrl; }
    const QString& roomId() const { return m_roomId; }
    MeetingOverlayWidget* overlay() const { return m_entry; }

    /// After each change.
    Stream<> changed;

private:
    void refresh();
    void removeRoutePage();

    QPointer<MeetingOverlayWidget> m_entry;
    QPointer<QWidget> m_routePage;
    bool m_isMinimized = false;
    QString m_joinUrl;
    QString m_roomId;
    double m_x = 20;
    double m_y = 120;
};

} // namespace ondrel
