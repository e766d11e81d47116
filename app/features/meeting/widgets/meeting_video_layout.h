#pragma once

#include "features/meeting/widgets/meeting_stage.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace ondrel {

class Icon;
class LiveKitService;
class MeetingVideoView;
class NetworkTipPill;
class Surface;
class Text;

/// The stage of the meeting window: a waiting view, a screen share, the sharer's own placeholder, or one camera with
/// the host in the centre, and the network tip over it. It keeps nothing of its own: every change of the service
/// chooses again.
class MeetingVideoLayout : public QWidget {
public:
    struct Options {
        /// The room page's host flag, else the service's `isLocalHostOrAdmin`: whether the own camera takes the centre.
        bool isHost = false;
        /// The meeting host's name from the launch arguments; may be empty.
        QString hostName;
        std::optional<QString> hostAvatarUrl;
        /// Minimises the meeting window.
        std::function<void()> onMinimize;
    };

    MeetingVideoLayout(LiveKitService& service, Options options);

    /// Smaller sizes, without the secondary lines and buttons: picture-in-picture, or a window under 320 x 360.
    void setCompact(bool compact);
    /// The manager flag again, after a role change.
    void setHost(bool isHost);

    StageView view() const { return m_choice.view; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh();
    void showChoice();
    void applyCompact();
    void place();

    LiveKitService& m_service;
    Options m_options;
    bool m_compact = false;
    StageChoice m_choice;

    MeetingVideoView* m_video;
    QWidget* m_waiting;
    Text* m_waitingText;
    QWidget* m_starting;
    Surface* m_startingDisc;
    Icon* m_startingIcon;
    Text* m_startingTitle;
    Text* m_startingNote;
    QWidget* m_ownShare;
    Icon* m_ownShareIcon;
    Text* m_ownShareTitle;
    Text* m_ownShareLine;
    QWidget* m_ownShareNote;
    QWidget* m_ownShareButtons;
    QBoxLayout* m_ownShareButtonRow;
    QWidget* m_remoteShare;
    Icon* m_remoteShareIcon;
    Text* m_remoteShareTitle;
    Text* m_remoteShareNote;
    Surface* m_sharerLabel;
    Text* m_sharerLabelText;
    QWidget* m_hostPlaceholder;
    QWidget* m_hostAvatar;
    Text* m_hostNameText;
    QWidget* m_inProgress;
    Surface* m_cameraLabel;
    Text* m_cameraLabelText;
    NetworkTipPill* m_tip;
};

} // namespace ondrel
