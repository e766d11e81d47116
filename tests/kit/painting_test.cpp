/*
 * Compares pixels from two routes to the same picture: the painting helper under test, and plain
 * QPainter calls that serve as the reference. One test paints a fixed scene through a region in
 * parts and then under a single clip; the other draws a picture with paintPixels and then with
 * smoothing always on. Both routes start from equal white images, so comparing whole images also
 * catches paint that lands outside the intended area.
 */
#include "shared/kit/paint.h"
#include "shared/widgets/images/image_painter.h"
#include "support/test.h"

namespace ondrel {
namespace {

/// Smooth shapes, a picture and text that reach across the parts of the regions below.
void paintScene(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, 200, 120), QColor(240, 240, 240));
    fillRounded(painter, QRectF(10.5, 8.25, 170, 90), 18, QColor(30, 120, 220, 200));
    QImage picture(30, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 40, 40, 128));
    painter.drawImage(QRectF(60, 40, 30, 30), picture);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 60), "Ondrel");
    painter.drawEllipse(QRectF(100.5, 20.5, 60, 60));
}

QImage blank(QSize size, double ratio = 1)
{
    // The image holds size times ratio device pixels, while painters go on working in logical
    // units: 80 by 80 at ratio 2 is 160 by 160 pixels.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Returns the scene clipped to the region, either through paintEachPart or under one clip as the
// reference. The parts are collected on the first route alone.
QImage paintedIn(const QRegion& region, bool inParts, QList<QRegion>* parts = nullptr)
{
    QImage image = blank({200, 120});
    SmoothPainter painter(&image);
    if (!inParts) {
        painter.setClipRegion(region);
        paintScene(painter);
        return image;
    }
    // The callback sets no clip of its own: paintEachPart has to confine each call to its part, or
    // the scene would cover the whole image.
    paintEachPart(painter, region, [&](const QRegion& part) {
        if (parts)
            parts->append(part);
        paintScene(painter);
    });
    return image;
}

// Painting a region part by part must leave every pixel as a clip to the whole region does, inside it and outside.
TEST(PaintEachPart, PaintsWhatTheWholeRegionWould)
{
    QRegion many;
    for (int index = 0; index < 12; ++index)
        many += QRect(index * 16, index * 9, 10, 8);
    // The last field is how often the callback must run. Twelve separate rectangles are expected
    // as one part, where two are taken one by one.
    const struct {
        const char* name;
        QRegion region;
        qsizetype parts;
    } cases[] = {
        {"one rectangle", QRegion(20, 30, 90, 40), 1},
        {"two far apart", QRegion(12, 10, 30, 30) + QRegion(150, 80, 30, 30), 2},
        {"an L across the shapes", QRegion(0, 0, 200, 50) + QRegion(50, 50, 60, 70), 2},
        {"too many to take one by one", many, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QList<QRegion> parts;
        EXPECT_EQ(paintedIn(each.region, true, &parts), paintedIn(each.region, false));
        EXPECT_EQ(parts.size(), each.parts);
        QRegion covered;
        for (const QRegion& part : parts)
            covered += part;
        // Equal pixels alone would not show that the parts handed out add up to exactly the region
        // asked for.
        EXPECT_EQ(covered, each.region);
    }
}

// A picture drawn pixel to pixel skips smoothing: it must look as a smoothed one does, wherever it lands, and leave the
// painter's hints as they were.
TEST(PaintPixels, LooksTheSameWithoutSmoothingAndKeepsTheHints)
{
    QImage picture(30, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the picture is read as a source.
        SmoothPainter painter(&picture);
        painter.setBrush(QColor(220, 30, 60, 200));
        painter.drawEllipse(QRectF(2.5, 3, 24, 22));
    }
    const struct {
        const char* name;
        double ratio;
        QRectF rect;
        QPointF shift;
        QPainter::RenderHints hints;
    } cases[] = {
        {"own size", 1, {10, 12, 30, 30}, {}, QPainter::Antialiasing | QPainter::SmoothPixmapTransform},
        {"own size, plain painter", 1, {10, 12, 30, 30}, {}, {}},
        {"half a pixel off", 1, {10.5, 12, 30, 30}, {}, QPainter::Antialiasing | QPainter::SmoothPixmapTransform},
        {"shifted painter", 1, {10, 12, 30, 30}, {0.25, 0}, QPainter::Antialiasing},
        {"enlarged", 1, {10, 12, 45, 45}, {}, QPainter::Antialiasing | QPainter::SmoothPixmapTransform},
        {"pixel ratio 2", 2, {10, 12, 15, 15}, {}, QPainter::Antialiasing | QPainter::SmoothPixmapTransform},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QImage drawn = blank({80, 80}, each.ratio);
        QImage smoothed = drawn;
        {
            QPainter painter(&drawn);
            painter.setRenderHints(each.hints);
            painter.translate(each.shift);
            // Read back rather than taken from the case, because setRenderHints adds to the hints
            // a new painter already has.
            const QPainter::RenderHints before = painter.renderHints();
            paintPixels(painter, each.rect, picture, ImageFit::Contain);
            EXPECT_EQ(painter.renderHints(), before);
        }
        {
            QPainter painter(&smoothed);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.translate(each.shift);
            // The reference snaps the rectangle to device pixels before the painter's shift
            // applies. A left edge of 10.5 at ratio 1 becomes 11, and 15 logical units at ratio 2
            // become 30 pixels, the picture's own size. The 0.25 shift is not rounded away here.
            const QRectF fitted(QPointF((each.rect.topLeft() * each.ratio).toPoint()) / each.ratio,
                                QSizeF((each.rect.size() * each.ratio).toSize()) / each.ratio);
            painter.drawImage(fitted, picture, picture.rect());
        }
        EXPECT_EQ(drawn, smoothed);
    }
}

} // namespace
} // namespace ondrel
