#pragma once

#include "core/common/task.h"
#include "shared/kit/animation.h"

#include <QWidget>

class QAbstractScrollArea;

namespace ondrel {

/// The frame around a scrolling view that refreshes it when it is pulled down, by a drag or by the wheel past the top,
/// and loads more near its end. Three pulsing balls show while either runs.
class AppRefreshIndicator : public QWidget {
public:
    using Job = std::function<Task<>()>;

    /// `body` is what is shown: the view itself, or a `StatusView` around it.
    AppRefreshIndicator(QAbstractScrollArea* view, QWidget* body);

    AppRefreshIndicator* ballPulseHeader(Job onRefresh);
    /// `onLoad` returns at once when there is nothing more.
    AppRefreshIndicator* ballPulseFooter(Job onLoad);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void followDrag(const QMouseEvent& event);
    void followWheel(const QWheelEvent& event);
    bool canPull() const;
    void release();
    Task<> refresh();
    Task<> loadMoreIfNearEnd();
    void place();

    QAbstractScrollArea* m_view;
    QWidget* m_body;
    Job m_onRefresh;
    Job m_onLoad;
    bool m_refreshing = false;
    bool m_loading = false;
    std::optional<QPointF> m_dragStart;
    std::chrono::steady_clock::time_point m_lastScroll;
    Tween m_header{this, 0, [this] { place(); }};
    Tween m_footer{this, 0, [this] { place(); }};
    Timer m_wheelRest{[this] { release(); }};
};

} // namespace ondrel
