#include "shared/kit/app_refresh_indicator.h"

#include "shared/kit/paint.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr double stripHeight = 60;
constexpr double furthestPull = 90;

void paintBalls(QPainter& painter, const QRectF& strip, double phase)
{
    painter.setOpacity(std::min(1.0, strip.height() / stripHeight));
    const QGradientStops colors = accentGradient(strip).stops();
    for (int ball = 0; ball < 3; ++ball) {
        const double size = 7.5 + 2.5 * std::cos(2 * M_PI * (phase - ball / 6.0));
        fillRounded(painter, centeredIn(strip, {size, size}).translated((ball - 1) * 16, 0), size, colors[ball].second);
    }
}

} // namespace

AppRefreshIndicator::AppRefreshIndicator(QAbstractScrollArea* view, QWidget* body) : m_view(view), m_body(body)
{
    body->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->viewport()->installEventFilter(this);
    if (body != view)
        body->installEventFilter(this);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_lastScroll = std::chrono::steady_clock::now();
        loadMoreIfNearEnd();
    });
}

AppRefreshIndicator* AppRefreshIndicator::ballPulseHeader(Job onRefresh)
{
    m_onRefresh = std::move(onRefresh);
    return this;
}

AppRefreshIndicator* AppRefreshIndicator::ballPulseFooter(Job onLoad)
{
    m_onLoad = std::move(onLoad);
    return this;
}

bool AppRefreshIndicator::canPull() const
{
    return m_onRefresh && !m_refreshing && m_view->verticalScrollBar()->value() == 0;
}

bool AppRefreshIndicator::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: followWheel(*static_cast<QWheelEvent*>(event)); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: followDrag(*static_cast<QMouseEvent*>(event)); break;
    default: break;
    }
    return false;
}

void AppRefreshIndicator::followDrag(const QMouseEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress) {
        m_dragStart = canPull() ? std::optional(event.globalPosition()) : std::nullopt;
    } else if (m_dragStart && event.buttons().testFlag(Qt::LeftButton)) {
        const QPointF moved = event.globalPosition() - *m_dragStart;
        if (m_header.value() > 0 || moved.y() > std::max(12.0, 2 * std::abs(moved.x())))
            m_header.jumpTo(std::clamp(moved.y() * 0.6, 0.0, furthestPull));
    } else if (std::exchange(m_dragStart, std::nullopt)) {
        release();
    }
}

void AppRefreshIndicator::followWheel(const QWheelEvent& event)
{
    const int turn = event.angleDelta().y();
    if (turn < 0) {
        loadMoreIfNearEnd();
    } else if (turn > 0 && canPull()) {
        // The turns that were still scrolling up to the top are no pull.
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastScroll < 250ms) {
            m_lastScroll = now;
            return;
        }
        m_header.animateTo(std::min(m_header.target() + turn / 5.0, furthestPull), 80ms);
        m_wheelRest.once(250ms);
    }
}

void AppRefreshIndicator::release()
{
    if (m_refreshing)
        return;
    if (m_header.target() >= stripHeight)
        refresh();
    else
        m_header.animateTo(0, 200ms);
}

Task<> AppRefreshIndicator::refresh()
{
    m_refreshing = true;
    m_header.animateTo(stripHeight);
    const Finally done(this, [this] {
        m_refreshing = false;
        m_header.animateTo(0, 250ms);
    });
    // Long enough to be seen, however fast the answer.
    const Task<> shown = delay(400ms);
    co_await m_onRefresh();
    co_await shown;
}

Task<> AppRefreshIndicator::loadMoreIfNearEnd()
{
    const QScrollBar* bar = m_view->verticalScrollBar();
    if (!m_onLoad || m_loading || m_refreshing || bar->maximum() - bar->value() > 200)
        co_return;
    m_loading = true;
    const Finally done(this, [this] {
        m_loading = false;
        m_footer.animateTo(0);
    });
    const Task<> load = m_onLoad();
    if (load.isRunning())
        m_footer.animateTo(stripHeight);
    co_await load;
}

void AppRefreshIndicator::place()
{
    m_body->setGeometry(0, qRound(m_header.value()), width(), height() - qRound(m_footer.value()));
    update();
}

void AppRefreshIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int header = qRound(m_header.value()), footer = qRound(m_footer.value());
    for (const QRect& strip : {QRect(0, 0, width(), header), QRect(0, height() - footer, width(), footer)})
        if (!strip.isEmpty())
            paintBalls(painter, strip, loopPhase(this, 900ms, strip));
}

} // namespace ondrel
