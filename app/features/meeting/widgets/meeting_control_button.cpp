/*
 * Paints a round meeting control and blends it from its previous look to the current one. A change
 * of look keeps the old one beside the new and starts one tween for the colours and, if the text
 * differs, another for the text; the paint step reads both to mix the two looks. The size follows
 * from the mode and the label style, so the constructor and both setters fix it again from the
 * size hint.
 */
#include "features/meeting/widgets/meeting_control_button.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

namespace look = palette::meetingControlBar;

constexpr int labelGap = 6;
constexpr int iconShare = 2;

// With `none` on both sides the two ends have alpha 0, so the mix stays invisible and the ring's
// alpha test skips the drawing.
QColor between(const ThemeColor& from, const ThemeColor& to, double share)
{
    // `none` is a transparent black: fade the other colour instead of passing through grey.
    const QColor start =
        from == colors::none ? QColor(to.get().red(), to.get().green(), to.get().blue(), 0) : from.get();
    const QColor end = to == colors::none ? QColor(start.red(), start.green(), start.blue(), 0) : to.get();
    return mix(start, end, share);
}

} // namespace

MeetingControlButton::MeetingControlButton(Action onTap) : Pressable({}, std::move(onTap), 100)
{
    setFixedSize(sizeHint());
}

void MeetingControlButton::setLook(const Look& next)
{
    // An equal look leaves before anything is touched, so repeating a call during a glide does not
    // restart it.
    if (next == m_look)
        return;
    m_before = std::exchange(m_look, next);
    setLabel(next.text);
    setToolTip(m_wide ? next.text : QString());
    setFixedSize(sizeHint());
    // A look given while hidden needs no glide.
    if (!isVisible()) {
        m_change.jumpTo(1);
        m_fade.jumpTo(1);
    } else {
        m_change.jumpTo(0);
        m_change.animateTo(1, 250ms, QEasingCurve::InOutCubic);
        // With the same text `m_fade` is left alone, so a mere change of colour does not make the
        // text blink.
        if (m_before.text != next.text) {
            m_fade.jumpTo(0);
            m_fade.animateTo(1, 200ms, QEasingCurve::InOutQuad);
        }
    }
    update();
}

void MeetingControlButton::setWide(bool wide)
{
    m_wide = wide;
    setToolTip(wide ? m_look.text : QString());
    setFixedSize(sizeHint());
    update();
}

QSize MeetingControlButton::sizeHint() const
{
    if (m_wide)
        return {wideDiameter, wideDiameter};
    // With a line height of 16, for example, the narrow control is 64 by 44 + 6 + 16 = 66.
    return {narrowCell, narrowDiameter + labelGap + lineHeight(m_look.label)};
}

void MeetingControlButton::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const double share = m_change.value();
    // Wide, the disc fills the widget; narrow, it is centred in the cell, (64 - 44) / 2 = 10 from
    // the left.
    const QRectF disc(QPointF((width() - diameter()) / 2.0, 0), QSizeF(diameter(), diameter()));
    {
        const PainterSaver saver(painter);
        // A full press shrinks the disc to 0.94 of its size about its centre. The saver ends with
        // this block, so the text below keeps its size.
        scaleAbout(painter, disc.center(), 1 - 0.06 * pressShare());
        painter.setPen(Qt::NoPen);
        painter.setBrush(between(m_before.fill, m_look.fill, share));
        painter.drawEllipse(disc);
        painter.setBrush(QColor(look::hover.faded(hoverShare())));
        painter.drawEllipse(disc);
        painter.setBrush(QColor(look::pressed.faded(pressShare())));
        painter.drawEllipse(disc);
        const QColor ring = between(m_before.ring, m_look.ring, share);
        if (ring.alpha() > 0) {
            const double width = m_before.ringWidth + (m_look.ringWidth - m_before.ringWidth) * share;
            painter.setPen(QPen(ring, width));
            painter.setBrush(Qt::NoBrush);
            // The pen straddles its path, so the ellipse is inset by half the pen's width: a ring
            // 2 wide moves in by 1 and its outer edge stays on the disc's.
            painter.drawEllipse(disc.adjusted(width / 2, width / 2, -width / 2, -width / 2));
        }
        paintFocusRing(painter, disc.adjusted(-3, -3, 3, 3));
        const double iconSize = diameter() / 2.0 - iconShare;
        paintIcon(painter, centeredIn(disc, {iconSize, iconSize}), m_look.icon,
                  between(m_before.iconColor, m_look.iconColor, share));
    }
    if (m_wide)
        return;
    const QRectF line(0, disc.bottom() + labelGap, width(), lineHeight(m_look.label));
    const double fade = m_fade.value();
    // The two opacities add up to 1: at a fade of 0.25 the old text is drawn at 0.75 and the new
    // one at 0.25.
    if (fade < 1) {
        painter.setOpacity(1 - fade);
        paintText(painter, line, m_before.text, m_before.label, Qt::AlignHCenter);
    }
    painter.setOpacity(fade);
    paintText(painter, line, m_look.text, m_look.label, Qt::AlignHCenter);
}

} // namespace ondrel
