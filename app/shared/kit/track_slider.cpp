/*
 * Turns the pointer's place along `track()` into a slider position, treating a press as the first
 * move of a drag.
 */
#include "shared/kit/track_slider.h"

#include <QMouseEvent>

namespace ondrel {

TrackSlider::TrackSlider()
{
    setOrientation(Qt::Horizontal);
    setCursor(Qt::PointingHandCursor);
}

void TrackSlider::mousePressEvent(QMouseEvent* event)
{
    // Another button leaves the slider up, so the move below does nothing.
    setSliderDown(event->button() == Qt::LeftButton);
    mouseMoveEvent(event);
}

void TrackSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QRectF line = track();
    const int span = maximum() - minimum();
    if (!isSliderDown() || span <= 0 || line.width() <= 0)
        return;
    // On a track from 10 to 210 with a range of 0 to 50, a pointer at 110 gives 25.
    const double share = std::clamp((event->position().x() - line.left()) / line.width(), 0.0, 1.0);
    setSliderPosition(minimum() + qRound(share * span));
}

} // namespace ondrel
