#pragma once

#include <QWidget>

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

} // namespace ondrel
