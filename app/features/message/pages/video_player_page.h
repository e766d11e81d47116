#pragma once

#include "core/media/media_player.h"
#include "shared/kit/animation.h"

#include <QWidget>

namespace ondrel {

class ViewerButton;

/// Plays one video, as a page or as the card of a dialog. A remote one streams at first, and is fetched into the media
/// cache once it has been watched for a moment.
class VideoPlayerPage : public QWidget {
public:
    VideoPlayerPage(const QString& url, bool canSave);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Takes the press, so that a drag does not reach the page or dialog around it.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildControls(const QString& url, bool canSave);
    ViewerButton* buildPlayButton(int size);
    Task<> initializePlayer(QString url);
    Task<> cacheLater(QString address);
    void fail(const QString& reason);
    void togglePlayPause();
    void showControls(bool show);
    void fadeControls();

    MediaPlayer m_player;
    /// The spinner or the failure's text.
    QWidget* m_status = new QWidget;
    QWidget* m_controls = nullptr;
    Tween m_controlsShown{this, 1, [this] { fadeControls(); }};
};

} // namespace ondrel
