#include "features/discover/pages/ondrel_meeting_room_page.h"

#include "shared/navigation/navigator.h"
#include "shared/widgets/meeting_pip_overlay/meeting_pip_manager.h"

#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

namespace ondrel {

OndrelMeetingRoomPage::OndrelMeetingRoomPage(const QString& joinUrl, const QString& roomId)
    : m_joinUrl(joinUrl), m_roomId(roomId)
{
    setAccessibleName("网页会议");
    QTimer::singleShot(0, this, [this] {
        // Only a page on the web is a meeting.
        const QString scheme = QUrl(m_joinUrl).scheme();
        if (!MeetingPipManager::instance().hasEntry() && (scheme == u"http" || scheme == u"https"))
            MeetingPipManager::instance().showMeeting(m_joinUrl, m_roomId);
    });
}

OndrelMeetingRoomPage::~OndrelMeetingRoomPage()
{
    // Closed by other means than the manager's own: the meeting stays, as its card.
    MeetingPipManager& manager = MeetingPipManager::instance();
    if (manager.hasEntry() && !manager.isMinimized())
        QTimer::singleShot(0, &manager, [&manager] { manager.minimize(); });
}

void OndrelMeetingRoomPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    Navigator::close(this);
}

void OndrelMeetingRoomPage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::BackButton)
        Navigator::close(this);
    // Nothing reaches the page's layer, whose edge swipe would pop it.
    event->accept();
}

} // namespace ondrel
