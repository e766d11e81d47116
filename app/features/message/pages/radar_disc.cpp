/*
 * Paints an animated disc in one accent colour: hairlines, turning ticks, an orbiting dot, a
 * pulsing ring and a glowing core. The core shows either a percentage, with a sweep around it, or
 * an icon. Which one is decided by whether `m_percentage` is empty. All parts take their place
 * from disc(), and their motion from looping phases read while painting, so no angle is stored.
 */
#include "features/message/pages/radar_disc.h"

#include "shared/kit/animation.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QtMath>

namespace ondrel {

RadarDisc::RadarDisc()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RadarDisc::showProgress(double fraction, ThemeColor accent)
{
    // This clears the percentage and the icon, so the new text has to be set after it. The repaint
    // it asks for comes later and finds the text in place.
    showOutcome({}, accent);
    m_percentage = QString::number(int(fraction * 100)) + '%';
}

void RadarDisc::showOutcome(const QString& icon, ThemeColor accent)
{
    m_percentage.clear();
    m_icon = icon;
    m_accent = accent;
    update();
}

// Reports the percentage with the same core rectangle that paintCore() draws it in; an outcome has
// no text to report.
QList<PaintedPart> RadarDisc::paintedParts() const
{
    if (m_percentage.isEmpty())
        return {};
    return {{m_percentage, disc(0.44).toRect()}};
}

QRectF RadarDisc::disc(double share) const
{
    // In a widget of 400 by 300 the whole disc is 264 wide, and a share of 0.44 gives about 116.
    const double side = 0.88 * std::min(width(), height()) * share;
    return centeredIn(rect(), {side, side});
}

void RadarDisc::paintEvent(QPaintEvent*)
{
    // The orbit runs 18 pixels inside the edge, so a disc 40 wide leaves it a radius of 2, and one
    // below 36 would make it negative.
    if (disc().width() < 40)
        return;
    SmoothPainter painter(this);
    const auto phase = [this](std::chrono::milliseconds period) {
        return loopPhase(this, period, disc().toAlignedRect());
    };
    // The tick ring turns at 0.3 of the orbit's speed; after ten orbits both are back where they began.
    paintOuterRing(painter, 3600 * phase(40s));
    // The cosine lets the ring swell and shrink without a jump, between about 0.61 and 0.80 of the
    // disc.
    const double pulse = (1 - std::cos(2 * M_PI * phase(2 * 1400ms))) / 2;
    const QRectF ring = disc(0.76 * std::lerp(0.8, 1.05, pulse));
    strokeRounded(painter, ring, ring.width(), m_accent.faded(0.35), 1.5);
    if (!m_percentage.isEmpty())
        paintSweep(painter, 360 * phase(1800ms));
    paintCore(painter);
}

void RadarDisc::paintOuterRing(QPainter& painter, double orbitDegrees) const
{
    using palette::radarDisc::hair;
    const QRectF square = disc();
    const QPointF center = square.center();
    painter.fillRect(QRectF(square.left(), std::floor(center.y()), square.width(), 1), hair);
    painter.fillRect(QRectF(std::floor(center.x()), square.top(), 1, square.height()), hair);

    painter.setPen(QPen(m_accent.faded(0.5).get(), 2, Qt::SolidLine, Qt::RoundCap));
    // Eighteen ticks of 6 degrees each; negative angles turn them clockwise.
    for (int degrees = 0; degrees < 360; degrees += 20)
        painter.drawArc(square.adjusted(4, 4, -4, -4), -qRound(16 * (degrees + 0.3 * orbitDegrees)), -16 * 6);

    const QPointF dot = center + QLineF::fromPolar(square.width() / 2 - 18, -orbitDegrees).p2();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent.faded(0.3).get());
    painter.drawEllipse(dot, 8, 8);
    painter.setBrush(m_accent.get());
    painter.drawEllipse(dot, 4.5, 4.5);
}

void RadarDisc::paintSweep(QPainter& painter, double degrees) const
{
    // Qt's angles run against the clock, so the bright edge is at the gradient's start.
    QConicalGradient sweep(disc().center(), -degrees);
    // The colour fades out over 0.4 of a turn, 144 degrees, trailing behind the bright edge.
    sweep.setStops({{0, m_accent.faded(0.55)}, {0.4, m_accent.faded(0)}});
    fillRounded(painter, disc(0.75), width(), QBrush(sweep));
}

void RadarDisc::paintCore(QPainter& painter) const
{
    constexpr int glowReach = 27;
    const QRectF core = disc(0.44);
    const QRectF halo = core.adjusted(-glowReach, -glowReach, glowReach, glowReach);
    // Where the core's rim lies on the gradient. A core 132 wide has a halo of 186, so the glow
    // starts at 0.71 and fades outwards from there.
    const double edge = core.width() / halo.width();
    QRadialGradient glow(core.center(), halo.width() / 2);
    glow.setStops(
        {{edge, m_accent.faded(0.3)}, {std::lerp(edge, 1, 0.45), m_accent.faded(0.08)}, {1, m_accent.faded(0)}});
    fillRounded(painter, halo, halo.width(), QBrush(glow));
    fillRounded(painter, core, core.width(), palette::radarDisc::core);
    strokeRounded(painter, core, core.width(), m_accent.faded(0.7), 1.5);
    if (m_percentage.isEmpty())
        return paintIcon(painter, disc(0.18), m_icon, m_accent);
    // A disc 300 wide gives 36 at a font scale of 1, and 30 at 1.2.
    const double size = 0.12 * disc().width() / fontSizeScaleProvider().get();
    paintText(painter, core, m_percentage, {size, m_accent, QFont::Black, 1.5}, Qt::AlignHCenter);
}

} // namespace ondrel
