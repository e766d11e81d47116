#pragma once

#include "core/common/owned.h"
#include "core/common/state.h"
#include "core/common/task.h"

#include <QImage>

#include <functional>

namespace ondrel {

class Pipeline;
template <class Piece>
class CaptureOutlet;

/// Live pictures from GStreamer elements (a camera of `MediaDevices::cameras()`, a source of `desktopSources()`),
/// handed to `feed` on the streaming thread, at most `frameRate` a second and no larger than `within`: what a
/// meeting's client library sends, without a turn of the UI thread.
class VideoCapture : public QObject {
public:
    using Feed = std::function<void(const QImage& picture)>;

    VideoCapture(const QString& elements, QSize within, int frameRate, Feed feed);
    ~VideoCapture() override;

    /// Done once the source delivers; fails with GStreamer's message.
    Task<> start();
    /// Releases the device. No picture reaches the feed once this has begun, nor once the capture has ended.
    Task<> close();

    /// The source failed (GStreamer's message) or stopped of itself (a shared window that closed, a camera that went).
    Stream<QString> failed;

private:
    Owned<Pipeline> m_pipeline;
    std::shared_ptr<CaptureOutlet<QImage>> m_outlet;
};

} // namespace ondrel
