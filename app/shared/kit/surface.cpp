/*
 * Small widgets that paint themselves from a few stored values: boxes, icons, pictures, a spinner
 * and a progress bar. Setters store the new value and call `update()`, and the drawing happens in
 * `paintEvent()`, largely through the helpers of the paint header.
 */
#include "shared/kit/surface.h"

#include "shared/kit/animation.h"
#include "shared/kit/paint.h"

namespace ondrel {

Surface::Surface(SurfaceStyle style) : m_style(style)
{
    updateOpacity();
}

Surface::Surface(SurfaceStyle style, const Flex& content) : Surface(style)
{
    content.attachTo(this);
}

void Surface::setSurfaceStyle(SurfaceStyle style)
{
    m_style = style;
    updateOpacity();
    update();
}

bool Surface::event(QEvent* event)
{
    // Margins decide whether the fill reaches the edges, so a change to them can make the box
    // opaque or not.
    if (event->type() == QEvent::ContentsRectChange)
        updateOpacity();
    return QWidget::event(event);
}

void Surface::updateOpacity()
{
    const ThemeColor fill = m_style.fill;
    // Opaque promises Qt that each pixel gets painted, which rounded corners, margins or a
    // translucent fill would break. Both theme variants are checked, so the answer holds when the
    // theme changes.
    setAttribute(Qt::WA_OpaquePaintEvent, m_style.radius == 0 && contentsMargins().isNull() &&
                                              qAlpha(fill.dark) == 255 && qAlpha(fill.light) == 255);
}

void Surface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_style.radius == 0)
        painter.fillRect(contentsRect(), m_style.fill);
    else
        fillRounded(painter, contentsRect(), m_style.radius, m_style.fill);
    strokeRounded(painter, contentsRect(), m_style.radius, m_style.border);
}

QWidget* divider(Qt::Orientation orientation, int indent, ThemeColor color)
{
    auto* line = new Surface({color});
    const bool horizontal = orientation == Qt::Horizontal;
    // `Surface` paints only inside its margins, so the indent stays empty.
    line->setContentsMargins(horizontal ? indent : 0, horizontal ? 0 : indent, 0, 0);
    return sized(line, horizontal ? -1 : 1, horizontal ? 1 : -1);
}

Icon::Icon(const QString& icon, int size, ThemeColor color) : m_icon(icon), m_color(color)
{
    setFixedSize(size, size);
}

void Icon::setIcon(const QString& icon, ThemeColor color)
{
    m_icon = icon;
    m_color = color;
    update();
}

void Icon::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    paintIcon(painter, rect(), m_icon, m_color);
}

QWidget* emblem(const QString& icon, ThemeColor color, int size)
{
    // Half the size as radius makes a circle. The icon takes 9/16 of it, rounded down: 31 for a
    // size of 56.
    return sized(new Surface({color.faded(0.14), size / 2.0}, Row{Centered{new Icon(icon, size * 9 / 16, color)}}),
                 size, size);
}

AssetImage::AssetImage(const QString& path, QSize size, Qt::AspectRatioMode fit) : m_path(path), m_fit(fit)
{
    // The default `QSize` is invalid, which stands for no size given.
    if (size.isValid())
        setFixedSize(size);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AssetImage::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    if (!paintAsset(painter, rect(), m_path, m_fit))
        qWarning("There is no asset named %s", qPrintable(m_path));
}

Spinner::Spinner(int size, ThemeColor color) : m_color(color)
{
    setFixedSize(size, size);
    setAccessibleName("加载中");
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSpinner(painter, rect(), loopPhase(this, 1500ms), m_color);
}

ProgressBar::ProgressBar()
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressBar::setProgress(std::optional<double> progress)
{
    m_progress = progress;
    update();
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF track = rect();
    QRectF done(0, 0, track.width() * std::clamp(m_progress.value_or(0.3), 0.0, 1.0), track.height());
    // With an unknown total a piece 30% wide crosses the track. On a track of 100 its left edge
    // runs from -30 at phase 0 through 35 at one half towards 100, so it enters and leaves fully
    // hidden.
    if (!m_progress)
        done.moveLeft((track.width() + done.width()) * loopPhase(this, 1200ms) - done.width());
    fillRounded(painter, track, track.height(), colors::field);
    // The intersection cuts off what lies outside the track. The gradient spans the whole track,
    // so the colour at a given place does not shift as the bar grows.
    fillRounded(painter, done & track, track.height(), accentGradient(track));
}

} // namespace ondrel
