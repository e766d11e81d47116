#pragma once

#include "shared/theme/theme.h"

#include <QPainter>

// What widgets and painted list rows draw with.

namespace ondrel {

/// A painter with antialiasing and smooth scaling.
struct SmoothPainter : QPainter {
    explicit SmoothPainter(QPaintDevice* device) : QPainter(device)
    {
        setRenderHints(Antialiasing | SmoothPixmapTransform);
    }
};

/// Restores the painter at the end of the scope.
class [[nodiscard]] PainterSaver {
public:
    explicit PainterSaver(QPainter& painter) : m_painter(painter) { painter.save(); }
    ~PainterSaver() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(PainterSaver)

private:
    QPainter& m_painter;
};

/// Paints the repainted `region` of a widget one rectangle at a time, the painter clipped to each, and gives `paint`
/// the part it paints. Clipped to several rectangles at once, the raster engine draws all through spans and builds a
/// table as high as the window for each clip: the frames of two badges far apart make such a region.
template <typename Paint>
void paintEachPart(QPainter& painter, const QRegion& region, Paint&& paint)
{
    // Past a few parts, going over the rows again for each costs more than the spans.
    constexpr int mostParts = 8;
    if (region.rectCount() <= 1 || region.rectCount() > mostParts) {
        painter.setClipRegion(region);
        paint(region);
        return;
    }
    for (const QRect& part : region) {
        const PainterSaver saver(painter);
        painter.setClipRect(part);
        paint(QRegion(part));
    }
}

QRectF centeredIn(const QRectF& area, const QSizeF& size);
/// Whether painting in `area` can change a pixel. A view that clips its painter to the region being repainted lets what
/// it paints skip the parts outside, so that one animated picture in a row does not lay out the whole row again.
bool isExposed(const QPainter& painter, const QRectF& area);
void scaleAbout(QPainter& painter, const QPointF& center, double factor);
QColor mix(const QColor& from, const QColor& to, double share);

/// A radius beyond half the shorter side gives a pill or a circle.
void fillRounded(QPainter& painter, const QRectF& area, double radius, const QBrush& brush);
void fillRounded(QPainter& painter, const QRectF& area, double radius, const QColor& color);
/// The line stays inside `area`.
void strokeRounded(QPainter& painter, const QRectF& area, double radius, const QColor& color, double width = 1);
void paintShadow(QPainter& painter, const QRectF& area, double radius, int blur, const QColor& color);

int textWidth(const QString& text, const TextStyle& style);
int lineHeight(const TextStyle& style);
/// One line of plain text, centred vertically and shortened with an ellipsis.
void paintText(QPainter& painter, const QRectF& area, const QString& text, const TextStyle& style,
               Qt::Alignment alignment = Qt::AlignLeft);

/// An icon in one colour: the name of a Material icon ("search") or an asset path. With `colors::none` an asset keeps
/// its own colours.
void paintIcon(QPainter& painter, const QRectF& area, const QString& icon, const QColor& color);

/// Whether `paintAsset` keeps what it drew for the next paint at the same size.
enum class AssetKept { kept, notKept };

/// A picture from the assets; in the light theme its "_Light" variant where there is one. False when it is missing.
/// A caller that keeps the picture it paints into passes `AssetKept::notKept`, so that it is not held twice.
bool paintAsset(QPainter& painter, const QRectF& area, const QString& path,
                Qt::AspectRatioMode fit = Qt::KeepAspectRatio, const QColor& tint = Qt::transparent,
                AssetKept kept = AssetKept::kept);

/// The count, or "99+" from 100 on.
QString badgeText(qint64 count);
/// The size of the pill that `paintBadge` paints.
QSizeF badgeSize(const QString& text, double textSize = 9);
/// The red count pill, growing leftwards from `topRight`; gives the rectangle it took.
QRectF paintBadge(QPainter& painter, const QPointF& topRight, const QString& text, double textSize = 9,
                  const QColor& fill = colors::badge);

/// A turning arc; `phase` comes from `loopPhase`.
void paintSpinner(QPainter& painter, const QRectF& area, double phase, const QColor& color);

} // namespace ondrel
