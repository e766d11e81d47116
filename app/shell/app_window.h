#pragma once

#include "core/common/task.h"

#include <QWidget>

namespace ondrel {

/// A window without the system's title bar: a slim strip of its own moves and closes it, and its edges resize it.
class AppWindow : public QWidget {
public:
    /// A `size` below the usual minimum of 800 x 600 lowers the minimum.
    AppWindow(QWidget* content, QSize size);

    /// Hangs up a running call and lets every meeting window end its meeting, for a moment at most: before the
    /// application or the account ends.
    static Task<> endCallsAndMeetings();

protected:
    /// A running call is hung up first, and the other windows end what they run (a meeting is left), for a moment at
    /// most: the application ends with this window.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    Qt::Edges edgesAt(const QPoint& place) const;
    void showResizeCursor(Qt::Edges edges);
    Task<> endOthersAndClose();

    Qt::Edges m_cursorEdges;
    Task<> m_ending;
    bool m_othersEnded = false;
};

} // namespace ondrel
