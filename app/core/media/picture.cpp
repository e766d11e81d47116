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

/// Where `after` differs from `before`; nothing when that costs more to find than to repaint.
std::optional<QRect> changeBetween(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32 ||
        qsizetype(after.width()) * after.height() > mostInkScanned)
        return std::nullopt;
    int left = after.width(), right = -1, top = after.height(), bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::equal(now, now + after.width(), was))
            continue;
        int first = 0, last = after.width() - 1;
        while (now[first] == was[first])
            ++first;
        while (now[last] == was[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool looksAsTheOneBefore(const PictureFrame& frame)
{
    return frame.change && frame.change->isEmpty();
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
    if (m_keptFrames.size() == m_frameCount)
        scheduleKeptFrame();
    else
        m_advancing = advance();
}

void Picture::scheduleKeptFrame()
{
    if (!m_keptFrameDue)
        m_keptFrameDue.emplace([this] { showKeptFrame(); });
    std::chrono::milliseconds wait = scheduleNextFrame();
    // A frame that looks as the one before it changes nothing on screen: the timer sleeps through it, as a badge holds
    // still for a good part of its round. Never through a whole round, which would leave nothing to show.
    m_nextIndex = (m_index + 1) % m_frameCount;
    for (int passed = 1; passed < m_frameCount && looksAsTheOneBefore(m_keptFrames[m_nextIndex]); ++passed) {
        m_due += m_keptFrames[m_nextIndex].duration;
        wait += m_keptFrames[m_nextIndex].duration;
        m_nextIndex = (m_nextIndex + 1) % m_frameCount;
    }
    m_keptFrameDue->once(wait);
}

void Picture::showKeptFrame()
{
    if (m_nextIndex < m_keptFrames.size())
        show(m_nextIndex, m_keptFrames[m_nextIndex]);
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
        const QImage before = m_frame.image;
        frame = co_await orElse(runInBackground([source = m_source, before] {
            PictureFrame next = measured(source->next());
            next.change = changeBetween(before, next.image);
            return next;
        }));
        // Another picture came meanwhile.
        if (m_frame.image.cacheKey() != before.cacheKey())
            frame.change.reset();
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
        if (m_keptFrames.size() == m_frameCount) {
            m_source.reset();
            m_keptFrames.first().change = changeBetween(frame.image, m_keptFrames.first().image);
        }
    }
    co_await due;
    show(index, std::move(frame));
}

void Picture::show(int index, PictureFrame frame)
{
    m_index = index;
    // Only a frame that follows another in the file knows what it changes, and one that changes nothing still repaints,
    // as its repaint asks for the next frame.
    if (frame.image.size() != m_frame.image.size())
        m_changedPart = frame.image.rect();
    else if (frame.change && !frame.change->isEmpty())
        m_changedPart = *frame.change;
    else
        m_changedPart = frame.ink | m_frame.ink;
    m_frame = std::move(frame);
    m_changed.publish();
}

} // namespace ondrel
