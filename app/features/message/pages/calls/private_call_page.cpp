#include "features/message/pages/calls/private_call_page.h"

#include "features/message/pages/calls/private_call_widget.h"
#include "shared/kit/layout.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/calls/call_pip_manager.h"

namespace ondrel {

ChatPrivateVideoPage::ChatPrivateVideoPage(PrivateCallSetup setup) : m_setup(std::move(setup))
{
    setAccessibleName(m_setup.isVideo() ? "视频通话" : "语音通话");
    showCall();
}

PrivateCallSetup ChatPrivateVideoPage::setupOf(const Json& query)
{
    return {.mode = query["mode"].text("voice"),
            .sessionId = query["sessionId"].text(),
            .targetId = query["targetId"].text(),
            .isHost = query["isHost"].text() == u"true",
            .autoAccept = query["autoAccept"].text() == u"true"};
}

Task<> ChatPrivateVideoPage::showCall()
{
    // After the first frame, so that the page is in place before the overlay covers it. A call that runs already is
    // being brought back by the overlay, which took this page for it.
    co_await delay(0ms);
    CallPipManager& manager = CallPipManager::instance();
    if (!manager.isActive())
        manager.showPrivateCall(new ChatPrivateVideoWidget(m_setup), m_setup.mode, m_setup.targetId, this);
    else if (!manager.isRoutePage(this))
        // Pushed while another call began: it stands for nothing and would only catch the clicks.
        Navigator::close(this);
}

} // namespace ondrel
