#include "features/meeting/pages/ondrel_meeting_room_page.h"

#include "shared/kit/layout.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/meetings/meeting_pip_manager.h"
#include "shared/widgets/meetings/meeting_web_view.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

namespace ondrel {

OndrelMeetingRoomPage::OndrelMeetingRoomPage(const QString& joinUrl, const QString& roomId)
    : m_joinUrl(joinUrl), m_roomId(roomId)
{
    setAccessibleName("网页会议");
    QTimer::singleShot(0, this, [this] {
        if (MeetingPipManager::instance().hasEntry())
            return;
        if (MeetingWebView::isMeetingAddress(QUrl(m_joinUrl)))
            MeetingPipManager::instance().showMeeting(m_joinUrl, m_roomId);
        else
            showUnopenable();
    });
}

OndrelMeetingRoomPage::~OndrelMeetingRoomPage()
{
    // Closed by other means than the manager's own: the meeting stays, as its card.
    MeetingPipManager& manager = MeetingPipManager::instance();
    if (manager.hasEntry() && !manager.isMinimized())
        QTimer::singleShot(0, &manager, [&manager] { manager.minimize(); });
}

void OndrelMeetingRoomPage::showUnopenable()
{
    // No meeting covers this page: it shows itself, with the way back.
    auto* page = new AppScaffold;
    page->setAppBar(new CustomAppBar("网页会议"));
    auto* status = new StatusView;
    status->showEmpty(MeetingOverlayWidget::unopenableText, "link_off", 96);
    page->setBody(status);
    Column{Expanded{page}}.attachTo(this);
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
