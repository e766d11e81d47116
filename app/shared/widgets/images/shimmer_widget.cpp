/*
 * Paints a rounded block with a moving highlight, either as a widget or through paintShimmer on
 * another painter.
 */
#include "shared/widgets/images/shimmer_widget.h"

#include "shared/kit/animation.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

ShimmerWidget::ShimmerWidget(int width, int height, double radius) : m_radius(radius)
{
    sized(this, width, height);
}

void ShimmerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShimmer(painter, rect(), m_radius, loopPhase(this, 1500ms));
}

void paintShimmer(QPainter& painter, const QRectF& area, double radius, double phase)
{
    using palette::shimmerWidget::base, palette::shimmerWidget::highlight;
    // For an area 100 wide at x 0, phases 0, 0.5 and 1 put the band at -100, 0 and 100. Both ends
    // show the base colour alone, so the loop restarts without a jump.
    const double left = area.x() + area.width() * (2 * phase - 1);
    QLinearGradient band(left, 0, left + area.width(), 0);
    band.setStops({{0, base}, {0.5, highlight}, {1, base}});
    fillRounded(painter, area, radius, band);
}

} // namespace ondrel
