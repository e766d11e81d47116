#include "core/media/picture.h"

#include "core/common/clock.h"

namespace ondrel {

namespace {

constexpr qsizetype maxKeptBytes = 6 << 20;
/// Animations start on this beat, so that those of one window change frames in one repaint.
constexpr auto beat = 50ms;

/// A large frame counts as inked all over: looking costs more than repainting a little too much.
constexpr qsizetype mostInkScanned = 256 * 256;

PictureFrame measured(PictureFrame frame)
{
    const QImage& image = frame.image;
    frame.ink = image.rect();
    const bool scannable =
        image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32;
    if (!scannable || qsizetype(image.width()) * image.height() > mostInkScanned)
        return frame;
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    frame.ink = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    return frame;
}

} // namespace

DecodedPicture DecodedPicture::from(std::shared_ptr<FrameSource> source, bool animate)
{
    return {measured(source->next()), source->naturalSize(), animate && source->frameCount() > 1 ? source : nullptr};
}

Picture::Picture(QImage standIn, QSize naturalSize) : m_frame{std::move(standIn)}, m_naturalSize(naturalSize) {}

void Picture::setDecoded(DecodedPicture decoded)
{
    m_keptFrameDue.reset();
    m_status = Status::Ready;
    m_frame = std::move(decoded.first);
    m_changedPart = m_frame.image.rect();
    m_naturalSize = decoded.naturalSize;
    m_source = std::move(decoded.rest);
    m_cost = m_frame.image.sizeInBytes();
    if (m_source) {
        m_frameCount = m_source->frameCount();
        if (m_cost * m_frameCount <= maxKeptBytes) {
            m_keptFrames = {m_frame};
            m_cost *= m_frameCount;
        }
        // The decoder keeps a canvas.
        m_cost += qsizetype(4) * m_naturalSize.width() * m_naturalSize.height();
    }
    m_changed.publish();
}

void Picture::setFailed()
{
    m_keptFrameDue.reset();
    m_status = Status::Failed;
    m_frame = {};
    m_changedPart = {};
    m_changed.publish();
}

void Picture::requestNextFrame()
{
    if (!isAnimated() || m_advancing.isRunning() || (m_keptFrameDue && m_keptFrameDue->isActive()))
        return;
    if (m_keptFrames.size() == m_frameCount) {
        if (!m_keptFrameDue)
            m_keptFrameDue.emplace([this] { showKeptFrame(); });
        m_keptFrameDue->once(scheduleNextFrame());
    } else
        m_advancing = advance();
}

void Picture::showKeptFrame()
{
    const int index = (m_index + 1) % m_frameCount;
    if (index < m_keptFrames.size())
        show(index, m_keptFrames[index]);
}

std::chrono::milliseconds Picture::scheduleNextFrame()
{
    const auto now = duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    m_due += m_frame.duration;
    if (m_due <= now)
        m_due = (now + std::max(m_frame.duration, beat)) / beat * beat;
    return m_due - now;
}

Task<> Picture::advance()
{
    const Task<> due = delay(scheduleNextFrame());
    const int index = (m_index + 1) % m_frameCount;
    PictureFrame frame = m_keptFrames.value(index);
    if (frame.image.isNull()) {
        frame = co_await orElse(runInBackground([source = m_source] { return measured(source->next()); }));
        if (frame.image.isNull()) {
            // A file that breaks off plays as far as it goes.
            m_frameCount = std::max(1, int(m_keptFrames.size()));
            m_source.reset();
            m_changedPart = m_frame.image.rect();
            m_changed.publish();
            co_return;
        }
        if (!m_keptFrames.isEmpty())
            m_keptFrames.append(frame);
        if (m_keptFrames.size() == m_frameCount)
            m_source.reset();
    }
    co_await due;
    show(index, std::move(frame));
}

void Picture::show(int index, PictureFrame frame)
{
    m_index = index;
    m_changedPart = frame.image.size() == m_frame.image.size() ? frame.ink | m_frame.ink : frame.image.rect();
    m_frame = std::move(frame);
    m_changed.publish();
}

} // namespace ondrel
