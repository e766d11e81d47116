/*
 * Paints a tab bar whose pill is driven by springs that advance inside paintEvent. Input handlers
 * set the target in m_xAlign and request a repaint; each paint moves the springs by the time
 * elapsed and asks for another frame until both rest. A second spring follows the pill's velocity
 * and gives its stretch. Pointer positions run from 0 to 1, while the target and the pill run from
 * -1 to 1.
 */
#include "shared/widgets/window/ondrel_hydro_glass_nav_bar.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

double alignmentOfTab(int index)
{
    // Four tabs give -1, -1/3, 1/3 and 1; the division needs at least two tabs.
    return index * 2.0 / (mainTabCount - 1) - 1;
}

} // namespace

int HydroGlassNavBarPhysics::computeTargetIndex(double position, double velocity)
{
    constexpr double fling = 0.3;
    // Position 0.55 lies in tab 2 (0.55 * 4 = 2.2); a velocity of 0.5 makes that 3, and -0.5 makes
    // it 1. Position 1 would give 4, which the clamp brings back to 3.
    const int index = int(std::floor(position * mainTabCount)) + (velocity > fling) - (velocity < -fling);
    return std::clamp(index, 0, mainTabCount - 1);
}

double HydroGlassNavBarPhysics::applyRubberBandResistance(double position)
{
    const double inside = std::clamp(position, 0.0, 1.0);
    // Travel past an end counts for three tenths: 1.2 becomes 1.06.
    return inside + 0.3 * std::clamp(position - inside, -1.0, 1.0);
}

void OndrelHydroGlassNavBar::Spring::advance(double target, double duration, double bounce, double seconds)
{
    constexpr double step = 0.002;
    // The duration sets the undamped frequency and the bounce the damping: 0 is critically damped,
    // and values towards 1 swing longer. The duration must not be zero.
    const double frequency = 2 * M_PI / duration;
    // Fixed steps of 2 ms keep the motion much the same at different frame rates; a 16 ms frame
    // takes 8. The velocity is updated before the value, which keeps the integration stable.
    for (int steps = qRound(seconds / step); steps > 0; --steps) {
        velocity += (frequency * frequency * (target - value) - 2 * (1 - bounce) * frequency * velocity) * step;
        value += velocity * step;
    }
    // Snaps to the exact target, so that no tiny remainder keeps frames coming.
    if (restsAt(target))
        *this = {target, 0};
}

bool OndrelHydroGlassNavBar::Spring::restsAt(double target) const
{
    return std::abs(value - target) < 0.002 && std::abs(velocity) < 0.02;
}

// The pill starts at rest on the current tab. Its initializer reads m_xAlign, which therefore has
// to stay declared before m_pill.
OndrelHydroGlassNavBar::OndrelHydroGlassNavBar(State<int>& tabController, const TabBadges& badges)
    : m_tabController(tabController), m_badges(badges), m_xAlign(alignmentOfTab(tabController.get())), m_pill{m_xAlign}
{
    setFixedHeight(64);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName("标签栏");
    tabController.listen(this, [this](int index) {
        // During a drag the pointer owns the target; the release picks a tab anyway.
        if (!m_isDragging)
            aimAt(alignmentOfTab(index));
    });
    for (const State<int>& badge : badges)
        badge.listen(this, [this] { update(); });
}

QRect OndrelHydroGlassNavBar::tabArea(int index) const
{
    // Multiplying before dividing keeps rounding from adding up: at width 390 the tabs start at 0,
    // 97, 195 and 292.
    return {width() * index / mainTabCount, 0, width() / mainTabCount, height()};
}

QList<PaintedPart> OndrelHydroGlassNavBar::paintedParts() const
{
    QList<PaintedPart> parts;
    for (int index = 0; index < mainTabCount; ++index) {
        parts.append({mainTabLabel(index), tabArea(index)});
        if (const int count = m_badges[index].get(); count > 0)
            parts.append({badgeText(count), mainTabBadgeArea(tabArea(index))});
    }
    return parts;
}

double OndrelHydroGlassNavBar::positionOf(const QMouseEvent& event) const
{
    return HydroGlassNavBarPhysics::applyRubberBandResistance(std::clamp(event.position().x() / width(), 0.0, 1.0));
}

void OndrelHydroGlassNavBar::aimAt(double alignment)
{
    m_xAlign = alignment;
    update();
}

void OndrelHydroGlassNavBar::choose(int index)
{
    // A press leaves the target under the pointer, so the pill is aimed back at the tab's centre
    // even when the index stays the same.
    aimAt(alignmentOfTab(index));
    m_tabController.set(index);
}

void OndrelHydroGlassNavBar::mousePressEvent(QMouseEvent* event)
{
    m_lastX = event->position().x();
    m_moveClock.start();
    aimAt(2 * positionOf(*event) - 1);
}

void OndrelHydroGlassNavBar::mouseMoveEvent(QMouseEvent* event)
{
    const double moved = event->position().x() - m_lastX;
    // Moves under 6 pixels count as part of a click. m_lastX stays at the press, so slow small
    // moves still add up to a drag.
    if (!m_isDragging && std::abs(moved) < 6)
        return;
    m_isDragging = true;
    m_lastX += moved;
    // Taking at least 8 ms avoids a division by zero and wild speeds: 12 pixels in 2 ms count as
    // 1500 per second.
    m_pixelsPerSecond = moved * 1000 / double(std::max<qint64>(8, m_moveClock.restart()));
    aimAt(2 * positionOf(*event) - 1);
}

void OndrelHydroGlassNavBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A pointer that has come to rest flings nothing.
    const bool flung = std::exchange(m_isDragging, false) && !m_moveClock.hasExpired(60);
    // At width 400, 150 pixels per second give 0.5, enough to go one tab further.
    const double velocity = flung ? m_pixelsPerSecond / width() / 0.75 : 0;
    choose(HydroGlassNavBarPhysics::computeTargetIndex(positionOf(*event), velocity));
}

void OndrelHydroGlassNavBar::keyPressEvent(QKeyEvent* event)
{
    const int step = (event->key() == Qt::Key_Right) - (event->key() == Qt::Key_Left);
    // Keys other than Left and Right are left unaccepted, so Qt offers them to the parent.
    event->setAccepted(step != 0);
    choose(std::clamp(m_tabController.get() + step, 0, mainTabCount - 1));
}

void OndrelHydroGlassNavBar::advance()
{
    // The first frame after a rest advances by nothing, and a stalled one by 50 ms at most, so the
    // pill does not leap.
    const double seconds = m_frameClock.isValid() ? std::min(0.05, double(m_frameClock.elapsed()) / 1000) : 0;
    m_frameClock.start();
    m_pill.advance(m_xAlign, m_isDragging ? 0.15 : 0.5, m_isDragging ? 0.14 : 0.3, seconds);
    m_speed.advance(m_pill.velocity, 0.6, 0.3, seconds);
    // The speed spring can still be swinging when the pill has arrived, so both must rest.
    // Invalidating the clock keeps the idle time out of the next motion.
    if (m_pill.restsAt(m_xAlign) && m_speed.restsAt(0))
        m_frameClock.invalidate();
    else
        requestFrame(this);
}

void OndrelHydroGlassNavBar::paintIndicator(QPainter& painter) const
{
    using palette::ondrelHydroGlassNavBar::rim, palette::ondrelHydroGlassNavBar::shadow;
    using palette::ondrelHydroGlassNavBar::top, palette::ondrelHydroGlassNavBar::bottom;
    // A speed of 10 or more gives the full 0.6, which makes the pill about 94 wide and 39 high
    // instead of 74 by 46.
    const double stretch = std::min(std::abs(m_speed.value) / 10, 1.0) * 0.6;
    const double share = double(width()) / mainTabCount;
    const QRectF cell((m_pill.value + 1) / 2 * (width() - share), 0, share, height());
    const QRectF pill = centeredIn(cell, {74 * (1 + 0.45 * stretch), 46 * (1 - 0.25 * stretch)});

    QLinearGradient glass(pill.topLeft(), pill.bottomRight());
    glass.setStops({{0, top}, {1, bottom}});
    paintShadow(painter, pill.translated(0, 3), 23, 7, shadow);
    fillRounded(painter, pill, 23, glass);
    strokeRounded(painter, pill, 23, hasFocus() ? colors::primary : rim, 1.2);
}

void OndrelHydroGlassNavBar::paintEvent(QPaintEvent*)
{
    // Has to come before paintIndicator, which reads the springs.
    advance();
    SmoothPainter painter(this);
    painter.fillRect(rect(), colors::rail);
    painter.fillRect(0, 0, width(), 1, colors::divider);
    paintIndicator(painter);
    for (int index = 0; index < mainTabCount; ++index)
        paintMainTab(painter, tabArea(index), index, index == m_tabController.get(), m_badges[index].get());
}

} // namespace ondrel
