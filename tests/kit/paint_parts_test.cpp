#include "shared/kit/paint.h"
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

QImage painted(const QRegion& region, bool inParts, QList<QRegion>* parts = nullptr)
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    SmoothPainter painter(&image);
    if (!inParts) {
        painter.setClipRegion(region);
        paintScene(painter);
        return image;
    }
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
        EXPECT_EQ(painted(each.region, true, &parts), painted(each.region, false));
        EXPECT_EQ(parts.size(), each.parts);
        QRegion covered;
        for (const QRegion& part : parts)
            covered += part;
        EXPECT_EQ(covered, each.region);
    }
}

} // namespace
} // namespace ondrel
