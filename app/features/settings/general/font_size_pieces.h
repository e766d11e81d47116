#pragma once

#include "shared/kit/track_slider.h"

namespace ondrel {

/// A few messages of a chat with their text at `factor` times its usual size, before the window's own scale.
class FontPreview : public QWidget {
public:
    FontPreview();

    void setFactor(double factor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_factor = 1.0;
};

/// A slider that rests only on its stops, marked along the track: a click or a drag takes the nearest, and so do the
/// arrow keys, Home and End.
class StepSlider : public TrackSlider {
public:
    StepSlider(const QString& name, int steps);

    QSize sizeHint() const override { return {240, 36}; }

protected:
    void paintEvent(QPaintEvent*) override;
    QRectF track() const override;
};

} // namespace ondrel
