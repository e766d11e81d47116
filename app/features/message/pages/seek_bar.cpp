/*
 * Ties a slider, counted in milliseconds, to a player in both directions. Playback moves the
 * handle, and the user's actions on the handle seek.
 */
#include "features/message/pages/seek_bar.h"

#include "shared/kit/paint.h"

namespace ondrel {

namespace {

// Half the bar's height and also the track's inset, so the halo fits at both ends.
constexpr int haloRadius = 12;
constexpr int thumbRadius = 6;

} // namespace

SeekBar::SeekBar(MediaPlayer& player)
{
    setAccessibleName("播放进度");
    setFixedHeight(2 * haloRadius);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSingleStep(5000);
    setPageStep(30000);
    player.playback().watch(this, [this](const Playback& playback) {
        // The maximum goes first, because the slider clamps its value to the range.
        setMaximum(int(playback.duration.count()));
        // During a drag the handle belongs to the user, and playback must not pull it back.
        if (!isSliderDown())
            setValue(int(playback.position.count()));
    });
    // This signal comes from user actions, not from setValue(), so playback does not cause seeks.
    // It is sent before value() changes, hence sliderPosition().
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this, &player] { player.seek(std::chrono::milliseconds(sliderPosition())); });
}

QRectF SeekBar::track() const
{
    return centeredIn(rect(), QSizeF(width() - 2 * haloRadius, 3));
}

void SeekBar::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    QRectF played = track();
    // At 15000 of 60000 a track of 200 is filled for 50. A maximum of 0 would divide by zero.
    played.setWidth(maximum() > 0 ? played.width() * value() / maximum() : 0);
    fillRounded(painter, track(), 2, colors::white.faded(0.3));
    fillRounded(painter, played, 2, colors::primary);
    const QRectF end(played.right(), played.top(), 0, played.height());
    if (underMouse() || isSliderDown() || hasFocus())
        fillRounded(painter, centeredIn(end, QSizeF(2, 2) * haloRadius), haloRadius, colors::primary.faded(0.35));
    fillRounded(painter, centeredIn(end, QSizeF(2, 2) * thumbRadius), thumbRadius, colors::white);
}

} // namespace ondrel
