#include "features/message/pages/calls/group_call_page.h"

#include "features/message/pages/calls/group_call_view.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/call_pip_overlay/call_pip_manager.h"

#include <QKeyEvent>
#include <QTimer>

namespace ondrel {

ChatGroupVideoPage::ChatGroupVideoPage(GroupCallOptions options) : m_options(std::move(options))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

GroupCallOptions ChatGroupVideoPage::optionsOf(const RouteRequest& request)
{
    return {.groupId = request.query["groupId"].text(),
            .inviterId = request.query["inviterId"].text(),
            .isHost = request.flag("isHost"),
            .userInfos = request.query["userInfos"].text("[]"),
            .autoAccept = request.flag("autoAccept")};
}

void ChatGroupVideoPage::paintEvent(QPaintEvent*)
{
    if (!std::exchange(m_painted, true))
        QTimer::singleShot(0, this, [this] { showCall(); });
}

void ChatGroupVideoPage::showCall()
{
    CallPipManager& manager = CallPipManager::instance();
    // A running call is already in the overlay: this page only stands in for it.
    if (manager.isActive())
        return;
    // No group, no call: the page only leaves again.
    if (m_options.groupId.isEmpty()) {
        Navigator::close(this);
        return;
    }
    auto* view = new ChatGroupVideoWidget(m_options);
    manager.showGroupCall(view, m_options.groupId, this);
    if (manager.callView() == view)
        view->start();
    else
        dispose(view);
}

void ChatGroupVideoPage::keyPressEvent(QKeyEvent* event)
{
    // Back minimises the call instead of leaving it.
    if (event->key() == Qt::Key_Escape && CallPipManager::instance().isActive())
        CallPipManager::instance().minimize();
    else
        QWidget::keyPressEvent(event);
}

Route groupCallRoute()
{
    return {"/chat_group_video",
            [](const RouteRequest& request) { return new ChatGroupVideoPage(ChatGroupVideoPage::optionsOf(request)); },
            Transition::None};
}

} // namespace ondrel
