#pragma once

#include <QPointer>
#include <QWidget>

namespace ondrel {

class VideoRenderer;

/// Draws a renderer's pictures with cover fit, mirrored for the own camera, with a fast filter. It asks the stream
/// for pictures of its own size and paints nothing while hidden; without a picture it paints nothing, so what lies
/// behind it (an avatar, a spinner) shows.
class VideoView : public QWidget {
public:
    explicit VideoView(QWidget* parent = nullptr);

    void setRenderer(VideoRenderer* renderer);
    VideoRenderer* renderer() const { return m_renderer; }
    void setMirrored(bool mirrored);
    /// Rounds the corners of the picture.
    void setRadius(double radius);
    /// A picture is drawn.
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void follow();

    QPointer<VideoRenderer> m_renderer;
    bool m_mirrored = false;
    double m_radius = 0;
};

} // namespace ondrel
