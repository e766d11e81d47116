#include "shared/widgets/meetings/meeting_pip_manager.h"

#include "core/common/path.h"
#include "core/common/process_wide.h"
#include "services/meeting/meeting_helper_peer_service.h"
#include "shared/kit/layout.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/router.h"
#include "shared/widgets/calls/call_busy.h"
#include "shared/widgets/meetings/meeting_overlay.h"
#include "shared/widgets/toast_util.h"

#include <QJsonObject>

namespace ondrel {

namespace {

constexpr auto roomRoute = "/ondrel_meeting_room";
constexpr int belowTop = 60;

} // namespace

MeetingPipManager& MeetingPipManager::instance()
{
    static ProcessWide<MeetingPipManager> one;
    return one.get();
}

void MeetingPipManager::showMeeting(const QString& joinUrl, const QString& roomId)
{
    if (m_entry)
        return;
    Navigator* root = ToastUtil::navigatorKey();
    if (!root)
        return;
    m_joinUrl = joinUrl;
    m_roomId = roomId;
    m_isMinimized = false;
    m_y = topPadding + belowTop;
    // Over the pages only: the window's own title strip stays in reach.
    m_entry = new MeetingOverlayWidget(root, joinUrl);
    // The window can end first, and the meeting with it.
    connect(m_entry, &QObject::destroyed, this, [this] {
        if (!m_entry)
            close();
    });
    if (const auto& layers = root->layers(); !layers.isEmpty() && layers.last()->route.startsWith(roomRoute))
        m_routePage = layers.last();
    CallBusy::hold(this, true);
    refresh();
}

void MeetingPipManager::minimize()
{
    if (!m_entry || m_isMinimized)
        return;
    m_isMinimized = true;
    refresh();
    removeRoutePage();
}

void MeetingPipManager::maximize()
{
    if (!m_entry || !m_isMinimized)
        return;
    m_isMinimized = false;
    refresh();
    routerProvider().push(Path(roomRoute), QJsonObject{{"joinUrl", m_joinUrl}, {"roomId", m_roomId}});
    if (const Navigator* root = routerProvider().navigator(); root && !root->layers().isEmpty())
        m_routePage = root->layers().last();
}

void MeetingPipManager::updatePosition(double x, double y)
{
    m_x = x;
    m_y = y;
    refresh();
}

void MeetingPipManager::close()
{
    MeetingHelperPeerService::instance().stopScreenShare();
    discard(std::exchange(m_entry, nullptr));
    removeRoutePage();
    m_joinUrl.clear();
    m_roomId.clear();
    m_isMinimized = false;
    CallBusy::hold(this, false);
    changed.publish();
}

void MeetingPipManager::refresh()
{
    if (m_entry)
        m_entry->refresh();
    changed.publish();
}

void MeetingPipManager::removeRoutePage()
{
    if (QWidget* page = std::exchange(m_routePage, nullptr))
        Navigator::close(page);
}

} // namespace ondrel
