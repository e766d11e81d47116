#pragma once

#include "core/common/clock.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/media/picture_decoder.h"

namespace ondrel {

/// What a worker thread hands to a `Picture`.
struct DecodedPicture {
    /// Reads the first frame, and keeps the source only when there is more to play.
    static DecodedPicture from(std::shared_ptr<FrameSource> source, bool animate);

    PictureFrame first;
    QSize naturalSize;
    std::shared_ptr<FrameSource> rest;
};

/// A picture at one size, shared by everybody who shows it. It has no clock of its own: an animation moves one frame
/// for each `requestNextFrame`, passing over those that look as the one before, so it stands still as soon as nobody
/// paints it.
class Picture : public QObject {
public:
    enum class Status { Loading, Ready, Failed };

    /// `standIn` is shown while loading: the same picture at another size.
    explicit Picture(QImage standIn = {}, QSize naturalSize = {});

    Status status() const { return m_status; }
    /// The present frame; null while there is nothing to show.
    const QImage& image() const { return m_frame.image; }
    QSize naturalSize() const { return m_naturalSize; }
    bool isAnimated() const { return m_frameCount > 1; }
    /// The bytes that it holds once every frame has been shown.
    qsizetype cost() const { return m_cost; }

    /// It has loaded, failed, or moved to its next frame.
    const Stream<>& changed() const { return m_changed; }
    /// The pixels of `image()` that the last change touched: all of them unless it moved to its next frame, and then
    /// those that differ from the frame before when that is known.
    QRect changedPart() const { return m_changedPart; }
    void requestNextFrame();

    void setDecoded(DecodedPicture decoded);
    void setFailed();

private:
    Task<> advance();
    void scheduleKeptFrame();
    void showKeptFrame();
    void show(int index, PictureFrame frame);
    std::chrono::milliseconds scheduleNextFrame();

    Status m_status = Status::Loading;
    PictureFrame m_frame;
    QRect m_changedPart;
    QSize m_naturalSize;
    qsizetype m_cost = 0;
    Stream<> m_changed;

    std::shared_ptr<FrameSource> m_source;
    /// Empty for an animation too large to keep, which is decoded again on every round.
    QList<PictureFrame> m_keptFrames;
    int m_frameCount = 1;
    int m_index = 0;
    /// The kept frame that the timer shows: frames that look as the present one are passed over.
    int m_nextIndex = 0;
    std::chrono::milliseconds m_due{0};
    Task<> m_advancing;
    /// Once every frame is kept, a frame is only a timer's tick, and no task is made for each. Made on first use, as
    /// most pictures stand still.
    std::optional<Timer> m_keptFrameDue;
};

} // namespace ondrel
