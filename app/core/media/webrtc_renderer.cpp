#include "core/media/webrtc.h"

namespace ondrel {

MediaStream::MediaStream() : m_scaledSize(std::make_shared<std::atomic<QSize>>(QSize())) {}

MediaStream::~MediaStream() = default;

void MediaStream::requestFrameSize(const QObject* owner, QSize size)
{
    if (size.isEmpty()) {
        m_wantedSizes.remove(owner);
    } else {
        if (!m_wantedSizes.contains(owner))
            connect(owner, &QObject::destroyed, this, [this, owner] { requestFrameSize(owner, {}); });
        m_wantedSizes.insert(owner, size);
    }
    m_scaledSize->store(wantedFrameSize());
}

QSize MediaStream::wantedFrameSize() const
{
    QSize largest;
    for (const QSize& size : m_wantedSizes)
        largest = largest.expandedTo(size);
    return largest;
}

std::function<QImage(const QImage&)> MediaStream::scaler() const
{
    return [wanted = m_scaledSize](const QImage& frame) {
        const QSize size = wanted->load();
        if (size.isEmpty() || frame.isNull())
            return frame;
        const double factor = std::max(double(size.width()) / frame.width(), double(size.height()) / frame.height());
        // Down to half its size the painter's filter still reads every pixel, and filtering as it draws costs a
        // quarter of a scaled copy of each frame: a full-window view takes the frame as it is.
        if (factor >= 0.5)
            return frame;
        const QSize scaled = (QSizeF(frame.size()) * factor).toSize().expandedTo({1, 1});
        // The smooth filter reads every pixel of the frame: a small view (the own picture in its corner) has the
        // frame thinned to twice its size first, which costs a small part of that and looks the same.
        return frame.scaled(scaled * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
}

void MediaStream::showFrame(const QImage& frame)
{
    m_frame = frame;
    ++m_framesDecoded;
    frames.publish(frame);
}

VideoRenderer::VideoRenderer() = default;

VideoRenderer::~VideoRenderer() = default;

void VideoRenderer::setSource(std::shared_ptr<MediaStream> stream)
{
    if (stream == m_source)
        return;
    if (m_source)
        m_source->frames.forget(this);
    m_source = std::move(stream);
    if (m_source)
        m_source->frames.listen(this, [this] { changed.publish(); });
    changed.publish();
}

QImage VideoRenderer::frame() const
{
    return m_source ? m_source->frame() : QImage();
}

} // namespace ondrel
