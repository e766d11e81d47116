#pragma once

#include "core/media/media_player.h"
#include "shared/kit/track_slider.h"

namespace ondrel {

/// Shows how far a player has come, and seeks in it while it is dragged or by the arrow keys.
class SeekBar : public TrackSlider {
public:
    explicit SeekBar(MediaPlayer& player);

protected:
    void paintEvent(QPaintEvent*) override;
    QRectF track() const override;
};

} // namespace ondrel
