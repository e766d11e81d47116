#include "shared/kit/app_refresh_indicator.h"

#include "shared/kit/paint.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace ondrel {

namespace {

constexpr double stripHeight = 60;
constexpr double furthestPull = 90;
/// The text footer that stays out at the end of a list that has no more.
constexpr double endHeight = 44;
constexpr auto resultShown = 500ms;

void paintBalls(QPainter& painter, const QRectF& strip, double phase)
{
    painter.setOpacity(std::min(1.0, strip.height() / stripHeight));
    const QGradientStops colors = accentGradient(strip).stops();
    for (int ball = 0; ball < 3; ++ball) {
        const double size = 7.5 + 2.5 * std::cos(2 * M_PI * (phase - ball / 6.0));
        fillRounded(painter, centeredIn(strip, {size, size}).translated((ball - 1) * 16, 0), size, colors[ball].second);
    }
}

/// The text sits at the strip's inner edge, so it shows as soon as the strip opens.
void paintStripText(QPainter& painter, const QRect& strip, const QString& text)
{
    painter.setOpacity(std::min(1.0, strip.height() / endHeight));
    paintText(painter, strip, text, styles::secondary, Qt::AlignCenter);
    painter.setOpacity(1);
}

} // namespace

AppRefreshIndicator::AppRefreshIndicator(QAbstractScrollArea* view, QWidget* body) : m_view(view), m_body(body)
{
    body->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->viewport()->installEventFilter(this);
    if (body != view)
        body->installEventFilter(this);
    m_lastValue = view->verticalScrollBar()->value();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_lastScroll = std::chrono::steady_clock::now();
        // Only a move towards the end asks. The footer going back in after a load shortens the range and pulls the
        // list back, and would have a failed load ask again by itself, without end.
        if (value > std::exchange(m_lastValue, value))
            loadMoreIfNearEnd();
        restFooter();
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

AppRefreshIndicator* AppRefreshIndicator::setLook(Look look)
{
    m_look = look;
    if (look == Look::Texts)
        connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { restFooter(); });
    update();
    return this;
}

AppRefreshIndicator* AppRefreshIndicator::setPull(Pull pull)
{
    m_pull = pull;
    restFooter();
    return this;
}

void AppRefreshIndicator::setPageResult(bool full, bool more)
{
    m_shortPage = !full;
    m_noMore = !more;
    m_answered = true;
    restFooter();
    update();
}

bool AppRefreshIndicator::atEnd() const
{
    const QScrollBar* bar = m_view->verticalScrollBar();
    // The footer that is out takes its height from the view, so the end lies that much further.
    return bar->value() >= bar->maximum() - qRound(m_footer.value());
}

void AppRefreshIndicator::restFooter()
{
    if (m_loading || m_footerPulled || m_footerDone)
        return;
    const double rest =
        m_look == Look::Texts && !m_pull.wholeList && m_noMore && !m_refreshing && atEnd() ? endHeight : 0;
    if (m_footer.target() != rest)
        m_footer.animateTo(rest, 200ms);
}

bool AppRefreshIndicator::canPull() const
{
    return m_onRefresh && !m_refreshing && m_view->verticalScrollBar()->value() == 0;
}

bool AppRefreshIndicator::canPullUp() const
{
    return m_look == Look::Texts && !m_pull.wholeList && m_onLoad && !m_loading && !m_refreshing && !m_footerDone &&
           atEnd();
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
        m_pullsDown = canPull();
        m_pullsUp = canPullUp();
        m_footerStart = m_footer.value();
        m_dragStart = m_pullsDown || m_pullsUp ? std::optional(event.globalPosition()) : std::nullopt;
    } else if (m_dragStart && event.buttons().testFlag(Qt::LeftButton)) {
        const QPointF moved = event.globalPosition() - *m_dragStart;
        const double across = std::max(12.0, 2 * std::abs(moved.x()));
        if (m_pullsDown && (m_header.value() > 0 || moved.y() > across))
            m_header.jumpTo(std::clamp(moved.y() * 0.6, 0.0, furthestPull));
        else if (m_pullsUp && (m_footerPulled || -moved.y() > across)) {
            m_footerPulled = true;
            m_footer.jumpTo(std::clamp(m_footerStart - moved.y() * 0.6, 0.0, furthestPull));
        }
    } else if (std::exchange(m_dragStart, std::nullopt)) {
        if (m_footerPulled)
            releaseFooter();
        else
            release();
    }
}

void AppRefreshIndicator::followWheel(const QWheelEvent& event)
{
    const int turn = event.angleDelta().y();
    if (turn < 0) {
        loadMoreIfNearEnd();
        if (!canPullUp())
            return;
        // The turns that were still scrolling down to the end are no pull.
        const auto now = std::chrono::steady_clock::now();
        if (!m_footerPulled && now - m_lastScroll < 250ms) {
            m_lastScroll = now;
            return;
        }
        m_footerPulled = true;
        m_footer.animateTo(std::min(m_footer.target() - turn / 5.0, furthestPull), 80ms);
        m_footerWheelRest.once(250ms);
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
    if (m_header.target() >= m_pull.refreshAt)
        refresh();
    else
        m_header.animateTo(0, 200ms);
}

void AppRefreshIndicator::releaseFooter()
{
    m_footerPulled = false;
    if (m_footer.target() >= stripHeight && !m_noMore)
        load();
    else
        restFooter();
}

Task<> AppRefreshIndicator::refresh()
{
    m_refreshing = true;
    m_headerDone = false;
    m_header.animateTo(stripHeight);
    const Finally done(this, [this] {
        m_refreshing = false;
        m_headerDone = false;
        m_header.animateTo(0, 250ms);
        restFooter();
    });
    // Long enough to be seen, however fast the answer.
    const Task<> shown = delay(400ms);
    m_answered = false;
    m_failed = false;
    co_await m_onRefresh();
    co_await shown;
    // A failure has no text of its own unless the list asks for one.
    if (m_look == Look::Texts && (m_answered || (m_failed && m_pull.tellsFailure))) {
        m_refreshing = false;
        m_headerDone = true;
        update();
        co_await delay(resultShown);
    }
}

Task<> AppRefreshIndicator::loadMoreIfNearEnd()
{
    const QScrollBar* bar = m_view->verticalScrollBar();
    if (bar->maximum() - bar->value() <= 200)
        co_await load();
}

Task<> AppRefreshIndicator::load()
{
    if (!m_onLoad || m_loading || m_refreshing)
        co_return;
    m_loading = true;
    m_footerDone = false;
    {
        const Finally done(this, [this] { m_loading = false; });
        m_answered = false;
        const Task<> job = m_onLoad();
        if (!job.isRunning()) {
            m_loading = false;
            restFooter();
            co_return;
        }
        m_footer.animateTo(stripHeight);
        co_await job;
    }
    if (m_look == Look::Texts && m_answered) {
        m_footerDone = true;
        update();
        co_await delay(resultShown);
        m_footerDone = false;
    }
    if (m_footer.target() == stripHeight)
        m_footer.animateTo(0);
    restFooter();
}

void AppRefreshIndicator::place()
{
    QScrollBar* bar = m_view->verticalScrollBar();
    // A footer that comes out at the end pushes the list up rather than covering its last rows.
    const bool pinned = m_footer.value() > 0 && bar->maximum() > 0 && bar->value() == bar->maximum();
    m_body->setGeometry(0, qRound(m_header.value()), width(), height() - qRound(m_footer.value()));
    if (pinned)
        bar->setValue(bar->maximum());
    update();
}

QList<PaintedPart> AppRefreshIndicator::paintedParts() const
{
    if (m_look != Look::Texts)
        return {};
    QList<PaintedPart> parts;
    if (const int header = qRound(m_header.value()); header > 0)
        parts.append({headerText(), QRect(0, 0, width(), header)});
    if (const int footer = qRound(m_footer.value()); footer > 0)
        parts.append({footerText(), QRect(0, height() - footer, width(), footer)});
    return parts;
}

QString AppRefreshIndicator::headerText() const
{
    if (m_headerDone && !m_answered)
        return "刷新失败";
    if (m_headerDone)
        return m_shortPage && !m_pull.wholeList ? "没有更多内容" : "刷新完成";
    if (m_refreshing)
        return "正在刷新...";
    return m_header.target() >= m_pull.refreshAt ? "释放刷新" : "下拉刷新";
}

QString AppRefreshIndicator::footerText() const
{
    if (m_noMore && !m_loading)
        return "没有更多数据";
    if (m_footerDone)
        return "加载完成";
    if (m_loading)
        return "正在加载...";
    return m_footer.target() >= stripHeight ? "释放加载" : "上拉加载";
}

void AppRefreshIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int header = qRound(m_header.value()), footer = qRound(m_footer.value());
    const QRect headerStrip(0, 0, width(), header), footerStrip(0, height() - footer, width(), footer);
    if (m_look == Look::Texts) {
        if (!headerStrip.isEmpty())
            paintStripText(painter, headerStrip, headerText());
        if (!footerStrip.isEmpty())
            paintStripText(painter, footerStrip, footerText());
        return;
    }
    for (const QRect& strip : {headerStrip, footerStrip})
        if (!strip.isEmpty())
            paintBalls(painter, strip, loopPhase(this, 900ms, strip));
}

} // namespace ondrel
