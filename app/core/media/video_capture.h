#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QImage>

#include <functional>

namespace ondrel {

class Pipeline;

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
    /// Releases the device.
    Task<> close();

    /// The source failed or went away (a shared window that closed).
    Stream<QString> failed;

private:
    std::unique_ptr<Pipeline> m_pipeline;
};

} // namespace ondrel
