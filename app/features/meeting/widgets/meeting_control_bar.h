#pragma once

#include "features/meeting/session/livekit_service.h"
#include "shared/kit/buttons.h"

#include <QPointer>

class QScrollArea;

namespace ondrel {

class MeetingControlButton;
class Text;

/// The row of round controls at the bottom of the meeting window. A host or administrator gets the microphone, the
/// camera, the screen share and the speak requests; a member the one button that asks to speak; everyone the
/// participants and the chat, and in the wide form "会议中" and the leave button. It follows the service and keeps no
/// state of its own; what opens a drawer or leaves is the room page's.
class MeetingControlBar : public QWidget {
public:
    struct Actions {
        Action onParticipants;
        Action onChat;
        /// Wide form only: the narrow one leaves through the room page's top bar.
        Action onLeave;
        Action onMicRequests;
    };

    /// From this width of the window on, the wide form.
    static constexpr int wideFrom = 600;

    /// `isHost` is the room page's host flag, or else the service's `isLocalHostOrAdmin`; a role given later is
    /// asked of the service again at each change.
    MeetingControlBar(LiveKitService& service, bool isHost, Actions actions);

    bool isWide() const { return m_wide; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    void followWindow();
    void arrange();
    bool canManage() const;
    /// A switch that failed says so.
    Task<> toggleCamera();
    Task<> sendMicRequest();

    LiveKitService& m_service;
    bool m_isHost;
    bool m_wide = true;
    QPointer<QWidget> m_window;
    Text* m_title;
    QScrollArea* m_scroller;
    QWidget* m_row;
    MeetingControlButton* m_mic;
    MeetingControlButton* m_camera;
    MeetingControlButton* m_share;
    MeetingControlButton* m_requests;
    MeetingControlButton* m_speak;
    MeetingControlButton* m_participants;
    MeetingControlButton* m_chat;
    MeetingControlButton* m_leave;
};

} // namespace ondrel
