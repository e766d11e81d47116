/*
 * Paints a rounded placeholder block whose gradient moves with a looping phase.
 */
#include "shared/widgets/shimmer_widget.h"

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
    using palette::shimmerWidget::base, palette::shimmerWidget::highlight;
    // At width 200, phase 0 puts the band at -200, 0.5 at 0 and 1 at 200, so it has left the block
    // at both ends and the restart shows no jump.
    const double left = width() * (2 * loopPhase(this, 1500ms) - 1);
    QLinearGradient band(left, 0, left + width(), 0);
    band.setStops({{0, base}, {0.5, highlight}, {1, base}});
    QPainter painter(this);
    fillRounded(painter, rect(), m_radius, band);
}

} // namespace ondrel
