#include "shared/kit/buttons.h"

#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/theme/palette.h"

#include <QKeyEvent>
#include <QPainterPath>

namespace ondrel {

namespace {

constexpr int iconGap = 6;

} // namespace

Pressable::Pressable(const QString& name, Action onTap, double radius) : m_onTap(std::move(onTap)), m_radius(radius)
{
    setLabel(name);
    setCursor(Qt::PointingHandCursor);
    // A click must not take the caret from the field that is being typed in.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::pressed, this, [this] { m_press.animateTo(1, 100ms); });
    connect(this, &QAbstractButton::released, this, [this] { m_press.animateTo(0, 100ms); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const Action action = m_onTap)
            action();
    });
}

Pressable::Pressable(const QString& name, Action onTap, const Flex& content, double radius)
    : Pressable(name, std::move(onTap), radius)
{
    content.attachTo(this);
}

void Pressable::setLabel(const QString& label)
{
    setAccessibleName(label);
    updateGeometry();
    update();
}

bool Pressable::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter: m_hover.animateTo(isEnabled(), 120ms); break;
    case QEvent::Leave: m_hover.animateTo(0, 120ms); break;
    case QEvent::Hide: m_hover.jumpTo(0); break;
    case QEvent::FocusIn: m_keyboardFocus = window()->testAttribute(Qt::WA_KeyboardFocusChange); break;
    case QEvent::FocusOut: m_keyboardFocus = false; break;
    default: break;
    }
    return QAbstractButton::event(event);
}

void Pressable::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void Pressable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShade(painter, rect());
}

void Pressable::paintShade(QPainter& painter, const QRectF& area) const
{
    fillRounded(painter, area, m_radius, mix(colors::hover.faded(hoverShare()), colors::pressed, pressShare()));
    paintFocusRing(painter, area);
}

void Pressable::paintFocusRing(QPainter& painter, const QRectF& area) const
{
    if (m_keyboardFocus)
        strokeRounded(painter, area, m_radius, colors::primary.faded(0.8), 2);
}

Button::Button(const QString& label, Action onTap, ButtonStyle style)
    : Pressable(label, std::move(onTap), style.radius), m_style(std::move(style))
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void Button::setButtonStyle(ButtonStyle style)
{
    m_style = std::move(style);
    updateGeometry();
    update();
}

void Button::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    update();
}

TextStyle Button::labelStyle() const
{
    switch (m_style.kind) {
    case ButtonKind::Accent:
    case ButtonKind::Filled: return {m_style.textSize, colors::white, QFont::Bold};
    case ButtonKind::Neutral: return {m_style.textSize, colors::text};
    default: return {m_style.textSize, m_style.color};
    }
}

int Button::contentWidth() const
{
    return textWidth(accessibleName(), labelStyle()) +
           (m_style.icon.isEmpty() ? 0 : lineHeight(labelStyle()) + iconGap);
}

QSize Button::sizeHint() const
{
    const int sides = m_style.kind == ButtonKind::Plain ? m_style.height / 2 + 4 : m_style.height;
    return {contentWidth() + sides, std::max(m_style.height, lineHeight(labelStyle()) + 2)};
}

void Button::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    const QRectF area = rect();
    scaleAbout(painter, area.center(), std::lerp(1.0, m_style.pressedScale, pressShare()));
    if (!isEnabled() && !m_busy && m_style.fadesWhenDisabled)
        painter.setOpacity(0.45);

    switch (m_style.kind) {
    case ButtonKind::Accent: fillRounded(painter, area, radius(), accentGradient(area)); break;
    case ButtonKind::Filled: fillRounded(painter, area, radius(), m_style.color); break;
    case ButtonKind::Tonal: fillRounded(painter, area, radius(), m_style.color.faded(0.14)); break;
    case ButtonKind::Neutral: fillRounded(painter, area, radius(), colors::field); break;
    case ButtonKind::Plain: break;
    }
    paintShade(painter, area);

    const TextStyle style = labelStyle();
    if (m_busy)
        return paintSpinner(painter, centeredIn(area, {20, 20}), loopPhase(this, 1500ms), style.color);
    QRectF content = centeredIn(area, QSize(std::min(contentWidth(), width()), lineHeight(style)));
    if (!m_style.icon.isEmpty()) {
        paintIcon(painter, QRectF(content.topLeft(), QSizeF(content.height(), content.height())).adjusted(1, 1, -1, -1),
                  m_style.icon, style.color);
        content.adjust(content.height() + iconGap, 0, 0, 0);
    }
    paintText(painter, content, accessibleName(), style, Qt::AlignHCenter);
}

Button* linkButton(const QString& label, Action onTap, double textSize, ThemeColor color)
{
    auto* button = new Button(label, std::move(onTap), {ButtonKind::Plain, 0, textSize, color, 4});
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

IconButton::IconButton(const QString& icon, const QString& name, Action onTap, int iconSize, ThemeColor color)
    : Pressable(name, std::move(onTap), 10), m_icon(icon), m_iconSize(iconSize), m_color(color)
{
    setFixedSize(iconSize + 14, iconSize + 14);
    setToolTip(name);
}

void IconButton::setIcon(const QString& icon, ThemeColor color)
{
    m_icon = icon;
    m_color = color;
    update();
}

void IconButton::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintShade(painter, rect());
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    paintIcon(painter, centeredIn(rect(), QSize(m_iconSize, m_iconSize)), m_icon, m_color);
}

Pressable* roundButton(const QString& icon, const QString& name, Action onTap, int size, ThemeColor fill)
{
    auto* disc = new Surface({fill, size / 2.0}, Row{Centered{new Icon(icon, size / 2, colors::white)}});
    auto* button = sized(new Pressable(name, std::move(onTap), Row{disc}, size / 2.0), size, size);
    button->setToolTip(name);
    return button;
}

Switch::Switch(bool on) : m_on(this, on)
{
    setFixedSize(42, 24);
}

void paintSwitch(QPainter& painter, const QRectF& area, double on)
{
    using palette::buttons::offTrack;
    using palette::buttons::onTrack;
    const double side = area.height();
    fillRounded(painter, area, side, mix(offTrack, onTrack, on));
    const QRectF thumb(area.left() + 2 + (area.width() - side) * on, area.top() + 2, side - 4, side - 4);
    fillRounded(painter, thumb.translated(0, 0.8), side, colors::black.faded(0.15));
    fillRounded(painter, thumb, side, colors::white);
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.45);
    paintSwitch(painter, rect(), m_on.value());
}

void paintCheckMark(QPainter& painter, const QRectF& area, double share)
{
    strokeRounded(painter, area, area.width(), colors::hint.faded(1 - share), 1.4);
    fillRounded(painter, area, area.width(), colors::primary.faded(share));
    const PainterSaver saver(painter);
    const auto at = [&](double x, double y) { return area.topLeft() + QPointF(x, y) * area.width(); };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(colors::white.faded(share).get(), area.width() / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{{at(0.28, 0.52), at(0.44, 0.67), at(0.72, 0.36)}});
}

CheckBox::CheckBox(const QString& name, int size) : Pressable(name, {}, size)
{
    setCheckable(true);
    setFixedSize(size + 8, size + 8);
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { m_tick.animateTo(checked); });
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShade(painter, rect());
    paintCheckMark(painter, rect().adjusted(4, 4, -4, -4), m_tick.value());
}

} // namespace ondrel
