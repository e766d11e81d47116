#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace ondrel {

class MediaStream;
class VideoRenderer;

/// Draws a renderer's pictures with cover fit, mirrored for the own camera, with a smooth filter. It asks the stream
/// for pictures of its own size and paints nothing while hidden; without a picture it paints nothing, so what lies
/// behind it (an avatar, a spinner) shows.
class VideoView : public QWidget {
public:
    explicit VideoView(QWidget* parent = nullptr);
    ~VideoView() override;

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
    /// Asks the renderer's source for pictures of this size while shown, and withdraws the wish elsewhere.
    void follow();
    /// A square picture covers the view whole, so that a new frame repaints this view and nothing behind it.
    void updateOpacity();

    QPointer<VideoRenderer> m_renderer;
    /// The stream that was last asked for pictures, and the size asked.
    std::weak_ptr<MediaStream> m_asked;
    QSize m_askedSize;
    bool m_mirrored = false;
    double m_radius = 0;
};

} // namespace ondrel
