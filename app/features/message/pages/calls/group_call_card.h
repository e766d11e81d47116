#pragma once

#include <QPointer>
#include <QWidget>

namespace ondrel {

class AvatarWidget;
class Text;
class VideoRenderer;
class VideoView;

/// One card of the group call's grid: the member's pictures, or with the camera off (or no pictures yet) the picture
/// generated for the name; along the bottom the name and the microphone.
class GroupCallCard : public QWidget {
public:
    struct Look {
        QString name;
        VideoRenderer* renderer = nullptr;
        /// The user's own camera.
        bool isMirrored = false;
        bool isCameraOff = false;
        bool isMuted = false;
        bool operator==(const Look&) const = default;
    };

    GroupCallCard();

    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    /// The avatar stands in for the pictures.
    bool showsAvatar() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void apply(bool renamed);
    void place();

    Look m_look;
    VideoView* m_video;
    AvatarWidget* m_avatar;
    QWidget* m_caption;
    Text* m_name;
    QWidget* m_mic;
};

} // namespace ondrel
