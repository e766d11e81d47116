#include "features/message/pages/calls/group_call_page.h"

#include "features/message/pages/calls/group_call_view.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/calls/call_pip_manager.h"

namespace ondrel {

ChatGroupVideoPage::ChatGroupVideoPage(GroupCallOptions options) : m_options(std::move(options))
{
    setAccessibleName("多人会议");
    setFocusPolicy(Qt::StrongFocus);
    showCall();
}

GroupCallOptions ChatGroupVideoPage::optionsOf(const RouteRequest& request)
{
    return {.groupId = request.query["groupId"].text(),
            .inviterId = request.query["inviterId"].text(),
            .isHost = request.flag("isHost"),
            .userInfos = request.query["userInfos"].text("[]"),
            .autoAccept = request.flag("autoAccept")};
}

Task<> ChatGroupVideoPage::showCall()
{
    // After the first frame, so that the page is in place before the overlay covers it.
    co_await delay(0ms);
    CallPipManager& manager = CallPipManager::instance();
    if (manager.isActive()) {
        // Pushed while another call began: it stands for nothing and would only catch the clicks.
        if (!manager.isRoutePage(this))
            Navigator::close(this);
        co_return;
    }
    // No group, no call: the page only leaves again.
    if (m_options.groupId.isEmpty()) {
        Navigator::close(this);
        co_return;
    }
    auto* view = new ChatGroupVideoWidget(m_options);
    manager.showGroupCall(view, m_options.groupId, this);
    if (manager.callView() == view)
        view->start();
}

} // namespace ondrel
