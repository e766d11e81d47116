#pragma once

#include "features/message/pages/calls/private_call.h"

#include <QWidget>

namespace ondrel {

class AvatarWidget;
class CallButton;
class PrivatePreview;
class PrivateShade;
class Spinner;
class Text;
class VideoView;

/// The screen of a one-to-one call, shown by the call overlay: the peer's picture or name, the own preview, the
/// status or clock, and the controls. Its rules are `PrivateCall`, which it starts at once; it feeds the overlay's
/// floating card and, when the call is over, closes the overlay.
class ChatPrivateVideoWidget : public QWidget {
public:
    explicit ChatPrivateVideoWidget(PrivateCallSetup setup);
    ~ChatPrivateVideoWidget() override;

    PrivateCall& call() { return *m_call; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void place();
    void report();
    bool isShownByOverlay() const;

    /// Not a child: a call ended from outside still sees the signal that ended it, and tells it.
    PrivateCall* m_call;
    VideoView* m_remote;
    PrivateShade* m_shade;
    Spinner* m_spinner;
    PrivatePreview* m_preview = nullptr;
    CallButton* m_minimise;
    AvatarWidget* m_avatar;
    Text* m_name;
    Text* m_status;
    QWidget* m_info;
    CallButton* m_mic;
    CallButton* m_camera = nullptr;
    CallButton* m_switch = nullptr;
    CallButton* m_speaker = nullptr;
    QWidget* m_controls;
    CallButton* m_accept;
    QWidget* m_acceptCell;
};

} // namespace ondrel
