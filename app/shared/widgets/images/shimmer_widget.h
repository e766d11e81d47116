#pragma once

#include <QWidget>

class QPainter;

namespace ondrel {

/// A placeholder block of a skeleton list, with a highlight that sweeps over it. A radius of half its side is a circle.
class ShimmerWidget : public QWidget {
public:
    /// A negative width takes what there is.
    ShimmerWidget(int width, int height, double radius);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_radius;
};

/// The same block painted by hand, as a painted list's skeleton rows do; `phase` comes from `loopPhase`.
void paintShimmer(QPainter& painter, const QRectF& area, double radius, double phase);

} // namespace ondrel
