/*
 * Draws a switch of three equal segments and turns clicks and keys into calls of `m_onChanged`.
 * Input does not move the marker: that takes a call of `setCurrentIndex`, which starts two tweens
 * that `paintEvent` reads. `m_slide` places the marker, while `m_fade` blends from the picture and
 * label of `m_previous` to those of `m_current`.
 */
#include "features/mall/widgets/mall_sub_tab_switcher.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>

namespace ondrel {

namespace {

constexpr double trackRadius = 24;
constexpr int inset = 4;

QString markerOf(int index)
{
    // In the order of `labels`; an index outside the list gets the last picture.
    static const QStringList pictures{"vip_tab", "svip_tab", "zhizunvip_tab"};
    return "assets/images/me/shangcheng/" + pictures.value(index, pictures.last()) + ".png";
}

} // namespace

const QStringList MallSubTabSwitcher::labels{"VIP", "SVIP", "至尊"};

// Both indexes start equal and the fade starts at 1, the state of rest, so the first paint shows
// the marker in place without an animation.
MallSubTabSwitcher::MallSubTabSwitcher(int currentIndex, std::function<void(int)> onChanged)
    : m_onChanged(std::move(onChanged)),
      m_current(currentIndex),
      m_previous(currentIndex),
      m_slide(this, currentIndex),
      m_fade(this, 1)
{
    setFixedHeight(48);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName("会员等级");
}

void MallSubTabSwitcher::setCurrentIndex(int index)
{
    if (index == m_current)
        return;
    m_previous = std::exchange(m_current, index);
    m_slide.animateTo(index, 350ms, QEasingCurve::OutBack);
    // The fade rests at 1 after a change, so without the jump back to 0 there would be nothing to
    // blend.
    m_fade.jumpTo(0);
    m_fade.animateTo(1, 250ms);
}

QRectF MallSubTabSwitcher::segment(double index) const
{
    // The index may be a fraction while the marker slides. At a width of 300 a segment is 292 / 3,
    // about 97.3 wide, so index 0.5 starts at about 52.7. The OutBack curve overshoots, which
    // takes the marker briefly past its target.
    const double width = (this->width() - 2.0 * inset) / labels.size();
    return {inset + index * width, double(inset), width, height() - 2.0 * inset};
}

QList<PaintedPart> MallSubTabSwitcher::paintedParts() const
{
    QList<PaintedPart> parts;
    for (int index = 0; index < labels.size(); ++index)
        parts.append({labels[index], segment(index).toRect()});
    return parts;
}

void MallSubTabSwitcher::paintEvent(QPaintEvent*)
{
    using namespace palette::mallSubTabSwitcher;
    SmoothPainter painter(this);
    fillRounded(painter, rect(), trackRadius, track.get());
    if (hasFocus())
        strokeRounded(painter, rect(), trackRadius, colors::primary, 1.5);

    const QRectF marker = segment(m_slide.value());
    if (m_fade.value() < 1) {
        painter.setOpacity(1 - m_fade.value());
        paintAsset(painter, marker, markerOf(m_previous));
    }
    painter.setOpacity(m_fade.value());
    paintAsset(painter, marker, markerOf(m_current));
    // The labels carry their fading in their colour, so the painter must be back at full opacity
    // or they would fade twice.
    painter.setOpacity(1);

    for (int index = 0; index < labels.size(); ++index) {
        // The selected label is the marker's; the one it leaves comes back as the marker fades.
        const double shown = index == m_current ? 1 - m_fade.value() : index == m_previous ? m_fade.value() : 1;
        // With the fade at 0.25 the selected label shows at 0.75 and the one left at 0.25. At 1
        // the selected label is wholly clear and is not drawn at all.
        if (index == m_current && m_fade.value() >= 1)
            continue;
        const TextStyle style{14, label.faded(shown), index == m_current ? QFont::Bold : QFont::Normal};
        paintText(painter, segment(index), labels[index], style, Qt::AlignCenter);
    }
}

void MallSubTabSwitcher::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // At a width of 300, x = 150 gives 146 / 97.3, so segment 1. The clamp gives the inset at
    // either end to its neighbour: x = 299 works out as 3 and becomes 2.
    const int index = std::clamp(int((event->position().x() - inset) / segment(0).width()), 0, int(labels.size()) - 1);
    m_onChanged(index);
}

void MallSubTabSwitcher::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // At either end the arrow keys tell the index that is already current, as a tap on the
    // selected segment does.
    case Qt::Key_Left: return m_onChanged(std::max(0, m_current - 1));
    case Qt::Key_Right: return m_onChanged(std::min(int(labels.size()) - 1, m_current + 1));
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return m_onChanged(m_current);
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace ondrel
