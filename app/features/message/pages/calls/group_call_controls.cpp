/*
 * Draws the round buttons of a call screen: a labelled disc for a device that is on or off, and a
 * hang-up disc with a glow. Both take their clicks and their press animation from `Pressable` and
 * only add size and painting. The hang-up class is private to this code, so callers get it as a
 * plain `Pressable` from the function at the end.
 */
#include "features/message/pages/calls/group_call_controls.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

using namespace palette::groupCallView;

constexpr int disc = 54;
constexpr int labelGap = 8;
constexpr int hangUpSize = 68;
constexpr TextStyle labelStyle{12, colors::white};

/// The hang-up disc with its glow.
class HangUpButton : public Pressable {
public:
    explicit HangUpButton(Action onTap) : Pressable("挂断", std::move(onTap), hangUpSize / 2.0)
    {
        // The widget is 84 x 84 around the 68 disc, which leaves 8 on each side for the glow.
        setFixedSize(hangUpSize + 16, hangUpSize + 16);
        setToolTip("挂断");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = centeredIn(rect(), QSizeF(hangUpSize, hangUpSize));
        // Painted before the scaling, so the glow keeps its size while the pressed disc shrinks,
        // to 0.94 at a press share of 1.
        paintShadow(painter, area.translated(0, 3), hangUpSize / 2.0, 12, hangUpShadow);
        scaleAbout(painter, area.center(), 1 - 0.06 * pressShare());
        fillRounded(painter, area, hangUpSize / 2.0, hangUp);
        paintShade(painter, area);
        paintIcon(painter, centeredIn(area, QSizeF(32, 32)), "assets/icons/call/hang_up.svg", colors::white);
        paintFocusRing(painter, area);
    }
};

} // namespace

GroupCallControl::GroupCallControl(const QString& label, QString icon, QString offIcon, Action onTap)
    : Pressable(label, std::move(onTap), disc / 2.0),
      m_label(label),
      m_icon(std::move(icon)),
      m_offIcon(std::move(offIcon))
{
    setFixedSize(sizeHint());
    setToolTip(label);
}

void GroupCallControl::setDeviceOff(bool off)
{
    // Setting the same state again causes no repaint.
    if (std::exchange(m_off, off) != off)
        update();
}

QSize GroupCallControl::sizeHint() const
{
    // At least 70 wide (54 + 16), more for a label wider than 62.
    return {std::max(disc + 16, textWidth(m_label, labelStyle) + 8), disc + labelGap + lineHeight(labelStyle)};
}

void GroupCallControl::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF area((width() - disc) / 2.0, 0, disc, disc);
    {
        // The scaling ends with this block: the label and the focus ring keep their size during a
        // press.
        const PainterSaver saver(painter);
        scaleAbout(painter, area.center(), 1 - 0.06 * pressShare());
        fillRounded(painter, area, disc / 2.0, m_off ? controlOff : controlOn);
        paintShade(painter, area);
        paintIcon(painter, centeredIn(area, QSizeF(26, 26)), m_off ? m_offIcon : m_icon,
                  m_off ? controlOffIcon : colors::white);
    }
    paintText(painter, QRectF(0, disc + labelGap, width(), lineHeight(labelStyle)), m_label, labelStyle,
              Qt::AlignHCenter);
    paintFocusRing(painter, area);
}

Pressable* groupHangUpButton(Action onTap)
{
    // It has no parent yet; the caller has to give it one or delete it.
    return new HangUpButton(std::move(onTap));
}

} // namespace ondrel
