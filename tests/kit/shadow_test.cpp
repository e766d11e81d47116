#include "shared/kit/paint.h"
#include "support/test.h"

#include <QPixmapCache>

namespace ondrel {
namespace {

constexpr QSizeF card(60, 40);

/// A shadowed card at `at` on white, at a pixel ratio; `fresh` forgets the rings painted before.
QImage shadowed(QPointF at, double ratio, bool fresh)
{
    if (fresh)
        QPixmapCache::clear();
    QImage image((QSizeF(120, 120) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintShadow(painter, QRectF(at, card), 8, 12, QColor(0, 0, 0, 120));
    return image;
}

// The rings are kept between paints: one kept for another place or pixel ratio would show as a shifted shadow.
TEST(Shadow, IsTheSameWhenKeptAndLiesAroundItsCard)
{
    for (const double ratio : {1.0, 2.0}) {
        for (const QPointF at : {QPointF(30, 30), QPointF(30.5, 30.25)}) {
            SCOPED_TRACE(testing::Message() << ratio << " " << at.x() << "," << at.y());
            shadowed(at + QPointF(0.5, 0.5), ratio, true);
            shadowed(at, 3 - ratio, false);
            const QImage kept = shadowed(at, ratio, false);
            const QImage first = shadowed(at, ratio, true);
            EXPECT_EQ(kept, first);
            if (at.x() != std::floor(at.x()))
                continue;
            // As dark left of the card as right of it, and darker near it than far.
            const int row = int((at.y() + card.height() / 2) * ratio);
            for (int away = 1; away <= int(12 * ratio); ++away) {
                const int left = qGray(first.pixel(int(at.x() * ratio) - away, row));
                const int right = qGray(first.pixel(int((at.x() + card.width()) * ratio) + away - 1, row));
                EXPECT_NEAR(left, right, 2) << away;
            }
            EXPECT_LT(qGray(first.pixel(int(at.x() * ratio) - 2, row)),
                      qGray(first.pixel(int(at.x() * ratio) - int(10 * ratio), row)));
        }
    }
}

} // namespace
} // namespace ondrel
