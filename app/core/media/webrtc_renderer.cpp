#include "core/media/webrtc.h"

namespace ondrel {

MediaStream::~MediaStream() = default;

void MediaStream::requestFrameSize(const QObject* owner, QSize size)
{
    if (size.isEmpty())
        m_wantedSizes.remove(owner);
    else
        m_wantedSizes.insert(owner, size);
}

QSize MediaStream::wantedFrameSize() const
{
    QSize largest(0, 0);
    for (const QSize& size : m_wantedSizes)
        largest = largest.expandedTo(size);
    return largest;
}

void MediaStream::showFrame(const QImage& frame)
{
    m_frame = frame;
    ++m_framesDecoded;
    frames.publish(m_frame);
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
