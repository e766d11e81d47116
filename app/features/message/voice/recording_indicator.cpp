/*
 * Draws the card shown over the window during a recording. Levels and the cancel state come in
 * through the two setters, which move tweens, and painting reads the tweens' current values to
 * draw either the wave or the cancel sign.
 */
#include "features/message/voice/recording_indicator.h"

#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr double quietest = 0.05;
constexpr double visibleChange = 0.03;
using palette::recordingIndicator::barColor;
using palette::recordingIndicator::cardColor;

void paintVoiceWave(QPainter& painter, const QRectF& area, double value)
{
    constexpr std::array bases{10, 18, 24, 30, 24, 18, 10};
    for (size_t i = 0; i < bases.size(); ++i) {
        // Neighbours move against each other: at value 1 the bars of 10 and 24 stand full while
        // those of 18 and 30 shrink to the minimum of 6; at 0.05 the middle one reaches 31.5.
        const double height = std::clamp(bases[i] * (i % 2 ? 1.1 - value : value), 6.0, area.height());
        // Seven bars of 4 at a pitch of 10 span 64, which is centred in the area.
        const double left = area.left() + double(i) * 10 + (area.width() - 64) / 2;
        fillRounded(painter, {left, area.center().y() - height / 2, 4, height}, 2, barColor.get());
    }
}

} // namespace

RecordingIndicator::RecordingIndicator(QWidget* window) : QWidget(window), m_meter(this, quietest)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(centeredIn(window->rect(), {140, 90}).toRect());
    show();
}

void RecordingIndicator::setLevel(double dbfs)
{
    // Maps -50 dBFS and below to the quietest value, -25 to 0.5 and 0 to 1.
    const double value = std::clamp((dbfs + 50) / 50, quietest, 1.0);
    // Compared with the target, not the value in motion, so jitter does not restart the tween.
    if (std::abs(value - m_meter.target()) > visibleChange)
        m_meter.animateTo(value, 100ms);
}

void RecordingIndicator::setCancelling(bool cancelling)
{
    m_cancelling = cancelling;
    m_redness.animateTo(cancelling, 100ms);
}

void RecordingIndicator::paintEvent(QPaintEvent*)
{
    SmoothPainter painter(this);
    fillRounded(painter, rect(), 16, mix(cardColor, colors::danger.faded(0.94), m_redness.value()));
    if (!m_cancelling)
        return paintVoiceWave(painter, centeredIn(rect(), {100, 32}), m_meter.value());
    paintIcon(painter, QRectF(width() / 2.0 - 16, 16, 32, 32), "undo", colors::white);
    paintText(painter, QRectF(0, 52, width(), 22), "松开取消", {12, colors::white}, Qt::AlignHCenter);
}

} // namespace ondrel
