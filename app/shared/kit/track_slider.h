#pragma once

#include <QAbstractSlider>

namespace ondrel {

/// A horizontal slider drawn by its subclass along `track()`: a press with the left button or a drag puts it at the
/// pointer, and the keys move it as any slider.
class TrackSlider : public QAbstractSlider {
protected:
    TrackSlider();

    /// Where the range lies, from its minimum at the left end to its maximum at the right.
    virtual QRectF track() const = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { setSliderDown(false); }
};

} // namespace ondrel
