#pragma once

#include "core/media/media_player.h"

#include <QAbstractSlider>

namespace ondrel {

/// Shows how far a player has come, and seeks in it while it is dragged or by the arrow keys.
class SeekBar : public QAbstractSlider {
public:
    explicit SeekBar(MediaPlayer& player);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { setSliderDown(false); }

private:
    QRectF track() const;
};

} // namespace ondrel
