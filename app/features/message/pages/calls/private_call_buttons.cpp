/*
 * Draws a round call control in one of two ways. While hovered or pressed, the face is painted
 * directly at each paint; at rest it comes from a cached picture, redrawn only when its key
 * differs. Both ways share `paintFace` and add the focus ring afterwards, so focus never enters
 * the cache.
 */
#include "features/message/pages/calls/private_call_buttons.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

namespace look = palette::privateCallButtons;

constexpr int labelGap = 8;
constexpr TextStyle labelStyle{12, look::label};

} // namespace

CallButton::CallButton(const QString& label, const QString& icon, Action onTap, Look look)
    : Pressable(label, std::move(onTap), look.diameter / 2.0), m_label(label), m_icon(icon), m_look(look)
{
    setToolTip(label);
    // The size is fixed here once and `setState` does not renew it, so `sizeHint` must already
    // allow for later labels.
    setFixedSize(sizeHint());
}

CallButton::CallButton(const QString& label, const QString& icon, Action onTap)
    : CallButton(label, icon, std::move(onTap), {58, 28, look::controlFill, look::controlIcon, true})
{}

void CallButton::setState(const QString& label, const QString& icon, bool on)
{
    m_label = label;
    m_icon = icon;
    m_on = on;
    setToolTip(label);
    setLabel(label);
}

QSize CallButton::sizeHint() const
{
    if (!m_look.showsLabel)
        return {m_look.diameter, m_look.diameter};
    // Wide enough for the longest label of the screen, so that a relabelled control does not move its neighbours.
    return {std::max(m_look.diameter, textWidth("已关摄像头", labelStyle) + 8),
            m_look.diameter + labelGap + lineHeight(labelStyle)};
}

void CallButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF disc = this->disc();
    if (hoverShare() > 0 || pressShare() > 0) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // A full press shrinks the face to 94 %, a disc of 58 to about 54.5; the focus ring below
        // shrinks with it.
        scaleAbout(painter, disc.center(), 1 - 0.06 * pressShare());
        paintFace(painter);
        paintFocusRing(painter, disc.adjusted(-3, -3, 3, 3));
        return;
    }
    // The controls lie over the peer's picture and are painted again with each of its frames: at rest the button is
    // drawn once into a picture.
    const Picture key{size(), devicePixelRatioF(), Theme::isDark(), labelStyle.font(), m_label, m_icon, m_on};
    if (!(key == m_pictureKey)) {
        m_pictureKey = key;
        // Sized in device pixels to stay sharp: 58 at a ratio of 1.5 gives 87. Setting the ratio
        // next lets `paintFace` keep its logical coordinates.
        m_picture = QPixmap((QSizeF(size()) * key.ratio).toSize());
        m_picture.setDevicePixelRatio(key.ratio);
        // A new pixmap's content is undefined, and what lies behind must show around the disc.
        m_picture.fill(Qt::transparent);
        SmoothPainter face(&m_picture);
        paintFace(face);
    }
    painter.drawPixmap(0, 0, m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, disc.adjusted(-3, -3, 3, 3));
}

QRectF CallButton::disc() const
{
    // Centred across the width but at the top, leaving the rest of the height to the label: a
    // width of 72 puts a disc of 58 at x = 7.
    return {QPointF((width() - m_look.diameter) / 2.0, 0), QSizeF(m_look.diameter, m_look.diameter)};
}

void CallButton::paintFace(QPainter& painter) const
{
    const QRectF disc = this->disc();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? QColor(look::onFill) : QColor(m_look.fill));
    painter.drawEllipse(disc);
    // Hover lightens the disc a little, press darkens it.
    if (hoverShare() > 0) {
        painter.setBrush(QColor(look::hover.faded(hoverShare())));
        painter.drawEllipse(disc);
    }
    if (pressShare() > 0) {
        painter.setBrush(QColor(look::pressed.faded(pressShare())));
        painter.drawEllipse(disc);
    }
    const QSizeF iconSize(m_look.iconSize, m_look.iconSize);
    paintIcon(painter, centeredIn(disc, iconSize), m_icon, m_on ? QColor(look::onIcon) : QColor(m_look.iconColor));
    if (m_look.showsLabel) {
        const PainterSaver saver(painter);
        // Undoes the press scaling for the label alone, which stays still while the disc shrinks;
        // the saver then restores the scaling for the caller's focus ring.
        painter.resetTransform();
        paintText(painter, QRectF(0, disc.bottom() + labelGap, width(), lineHeight(labelStyle)), m_label, labelStyle,
                  Qt::AlignHCenter);
    }
}

} // namespace ondrel
