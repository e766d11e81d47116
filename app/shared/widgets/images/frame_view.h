#pragma once

#include "core/media/picture_decoder.h"

#include <QWidget>

namespace ondrel {

/// Shows the pictures of a camera or a player on black.
class FrameView : public QWidget {
public:
    explicit FrameView(ImageFit fit) : m_fit(fit) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void setFrame(const QImage& frame);
    void setFit(ImageFit fit) { m_fit = fit; }
    /// As in a mirror: one's own camera.
    void setMirrored(bool mirrored);
    bool hasFrame() const { return !m_frame.isNull(); }
    const QImage& frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent*) override;
    /// Darkens the top and the bottom, so that white controls there stay legible over a bright picture.
    void paintScrims(QPainter& painter) const;

private:
    ImageFit m_fit;
    bool m_mirrored = false;
    QImage m_frame;
};

} // namespace ondrel
