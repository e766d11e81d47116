#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

class AvatarWidget;
class Text;
class VideoView;

/// The minimised call: a small card over the window that follows `CallPipManager::card()`. A drag moves it, a click
/// brings the full call view back, and its red button hangs up.
class FloatingCard : public Pressable {
public:
    static constexpr QSize videoSize{120, 160};
    static constexpr QSize voiceSize{170, 60};

    /// A child of the main window, as the overlay is.
    explicit FloatingCard(QWidget* window);

    /// Shows the manager's card at its place; a call keeps its kind of card, clamped into `area` (in the window's
    /// coordinates).
    void refresh(const QRect& area);
    bool isVideo() const { return m_isVideo; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void build(bool video);

    bool m_isVideo = false;
    bool m_built = false;
    QWidget* m_face = nullptr;
    VideoView* m_picture = nullptr;
    AvatarWidget* m_avatar = nullptr;
    Text* m_name = nullptr;
    Text* m_state = nullptr;
    /// Where the pointer was at the last step of a drag, globally; none before the drag has begun.
    std::optional<QPointF> m_dragFrom;
    QPointF m_pressedAt;
};

} // namespace ondrel
