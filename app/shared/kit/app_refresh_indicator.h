#pragma once

#include "core/common/task.h"
#include "shared/kit/animation.h"
#include "shared/kit/painted_parts.h"

#include <QWidget>

class QAbstractScrollArea;

namespace ondrel {

/// The frame around a scrolling view that refreshes it when it is pulled down, by a drag or by the wheel past the top,
/// and loads more near its end or when it is pulled up there. Three pulsing balls show while either runs, or in the
/// text form the state in words: pulled, pulled far enough, running, done, and no more.
class AppRefreshIndicator : public QWidget, public PaintedParts {
public:
    using Job = std::function<Task<>()>;
    enum class Look { BallPulse, Texts };
    /// How far a pull goes and how the text form words its end, for lists that differ from the paged default.
    struct Pull {
        /// The header's pull that refreshes on release, in logical pixels.
        double refreshAt = 60;
        /// One answer brings the whole list: a refresh ends "刷新完成" however short, and no footer says "no more".
        bool wholeList = false;
        /// A failed refresh ends with "刷新失败" in place of closing quietly.
        bool tellsFailure = false;
    };

    /// `body` is what is shown: the view itself, or a `StatusView` around it.
    AppRefreshIndicator(QAbstractScrollArea* view, QWidget* body);

    AppRefreshIndicator* ballPulseHeader(Job onRefresh);
    /// `onLoad` returns at once when there is nothing more.
    AppRefreshIndicator* ballPulseFooter(Job onLoad);
    AppRefreshIndicator* setLook(Look look);
    AppRefreshIndicator* setPull(Pull pull);
    /// What the last load found, for the texts: a refresh of a short page ends with "no more content", and with no
    /// further page the footer says so and stays out at the end.
    void setPageResult(bool full, bool more);
    /// No pull is running and neither strip glides, so the list holds still.
    bool isSettled() const { return !m_refreshing && !m_header.isMoving() && !m_footer.isMoving(); }
    /// The running refresh or load failed.
    void setLoadFailed() { m_failed = true; }

    QList<PaintedPart> paintedParts() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    void followDrag(const QMouseEvent& event);
    void followWheel(const QWheelEvent& event);
    bool canPull() const;
    bool canPullUp() const;
    Task<> load();
    void release();
    void releaseFooter();
    bool atEnd() const;
    /// The footer's height when nothing runs and it is not pulled.
    void restFooter();
    QString headerText() const;
    QString footerText() const;
    Task<> refresh();
    Task<> loadMoreIfNearEnd();
    void place();

    QAbstractScrollArea* m_view;
    QWidget* m_body;
    Job m_onRefresh;
    Job m_onLoad;
    bool m_refreshing = false;
    bool m_loading = false;
    Look m_look = Look::BallPulse;
    Pull m_pull;
    bool m_noMore = false;
    bool m_shortPage = false;
    /// The running job gave a page result, so it did not fail.
    bool m_answered = false;
    /// The running job said it failed.
    bool m_failed = false;
    /// A finished refresh or load whose result is still shown.
    bool m_headerDone = false;
    bool m_footerDone = false;
    bool m_footerPulled = false;
    std::optional<QPointF> m_dragStart;
    bool m_pullsDown = false;
    bool m_pullsUp = false;
    double m_footerStart = 0;
    std::chrono::steady_clock::time_point m_lastScroll;
    int m_lastValue = 0;
    Tween m_header{this, 0, [this] { place(); }};
    Tween m_footer{this, 0, [this] { place(); }};
    Timer m_wheelRest{[this] { release(); }};
    Timer m_footerWheelRest{[this] { releaseFooter(); }};
};

} // namespace ondrel
