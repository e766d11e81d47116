#pragma once

#include <QWidget>

namespace ondrel {

/// "/ondrel_meeting_room": draws nothing and stands beneath the web meeting while it fills the window. Its first
/// frame shows the meeting when none is shown; going back from it, or its closing while the meeting is full size,
/// turns the meeting into its floating card. An address that is no web page shows why nothing opened instead.
class OndrelMeetingRoomPage : public QWidget {
public:
    OndrelMeetingRoomPage(const QString& joinUrl, const QString& roomId);
    ~OndrelMeetingRoomPage() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showUnopenable();

    QString m_joinUrl;
    QString m_roomId;
};

} // namespace ondrel
