/*
 * Paints a centred pill with an icon and one line of text, and cross-fades when the text changes.
 * setTip() moves the old text to m_leaving and starts m_fade again from 0. paintEvent() then draws
 * the old text at 1 - share and the new one at share, and drops the old one when the fade ends.
 * Without a new tip just the old one is drawn, so the pill fades away.
 */
#include "features/meeting/widgets/network_tip_pill.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

using namespace palette::meetingVideoLayout;

constexpr int pillHeight = 36;
constexpr int iconSize = 18;
constexpr int padding = 14;
constexpr int iconGap = 8;
constexpr TextStyle tipStyle{13, ink};

} // namespace

NetworkTipPill::NetworkTipPill()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(pillHeight);
}

void NetworkTipPill::setTip(const std::optional<QString>& tip)
{
    // Setting the same tip again must not restart the fade.
    if (tip == m_tip)
        return;
    // What shows now fades out as the new text fades in.
    if (m_tip && m_fade.value() > 0)
        m_leaving = m_tip;
    m_tip = tip;
    setAccessibleName(tip.value_or(QString()));
    m_fade.jumpTo(0);
    m_fade.animateTo(1, fadeTime, QEasingCurve::InOutQuad);
    update();
}

void NetworkTipPill::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const double share = m_fade.value();
    if (m_leaving && share < 1)
        paintPill(painter, *m_leaving, 1 - share);
    else
        m_leaving.reset();
    if (m_tip)
        paintPill(painter, *m_tip, share);
}

void NetworkTipPill::paintPill(QPainter& painter, const QString& text, double opacity) const
{
    const PainterSaver saver(painter);
    painter.setOpacity(opacity);
    const int content = iconSize + iconGap + textWidth(text, tipStyle);
    // Never wider than the widget: a content of 200 gives a pill of 228, but 180 in a widget 180
    // wide, where the text gets less room.
    const double pillWidth = std::min(width(), content + 2 * padding);
    const QRectF pill((width() - pillWidth) / 2, 0, pillWidth, pillHeight);
    fillRounded(painter, pill, pillHeight, palette::meetingVideoLayout::tip.get());
    const QRectF icon(pill.left() + padding, (pillHeight - iconSize) / 2.0, iconSize, iconSize);
    paintIcon(painter, icon, "signal_cellular_alt", tipIcon);
    paintText(painter, QRectF(icon.right() + iconGap, 0, pill.right() - padding - icon.right() - iconGap, pillHeight),
              text, tipStyle);
}

} // namespace ondrel
