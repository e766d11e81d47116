#pragma once

#include "shared/kit/buttons.h"

#include <QWidget>

namespace ondrel {

class IconButton;
class LiveKitService;
class Text;

/// The room's top bar over the stage: the speaker and minimise buttons, "Ondrel会议" over the meeting number and how
/// long the meeting has run, and the red "离开". The speaker's icon follows the service; what the buttons do is the
/// room page's.
class MeetingTopBar : public QWidget {
public:
    static constexpr int barHeight = 76;

    struct Actions {
        Action onSpeaker;
        Action onMinimize;
        Action onLeave;
    };

    MeetingTopBar(const LiveKitService& service, QString roomId, Actions actions);

    void setElapsed(qint64 seconds);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_roomId;
    IconButton* m_speaker;
    Text* m_subtitle;
};

/// In compact mode, in place of the bars: a green dot and the meeting number, at most 80 wide.
QWidget* meetingRoomBadge(const QString& roomId);

/// "mm:ss" under an hour, else "hh:mm:ss"; the hours grow past two digits when they must.
QString formatMeetingDuration(qint64 seconds);

} // namespace ondrel
