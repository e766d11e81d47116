/*
 * Starts one-to-one calls for both sides. The caller comes through `startPrivateCall()`, which
 * first checks the call-in-progress flag; `startCall()` itself does not check it. One route
 * describes the call, and the layout decides whether it is pushed or its page goes to the call
 * manager.
 */
#include "shared/widgets/calls/call_entry.h"

#include "core/common/path.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

bool refusesSecondCall()
{
    if (callInProgressProvider().get())
        ToastUtil::show("正在语音/视频通话，无法再次发起");
    return callInProgressProvider().get();
}

void startPrivateCall(const QString& mode, const QString& sessionId, const QString& peerId)
{
    if (refusesSecondCall())
        return;
    startCall(true, mode, sessionId, peerId);
}

void startCall(bool isHost, const QString& mode, const QString& sessionId, const QString& targetId)
{
    const Path route = Path("/chat_private_video")
                           .with("mode", mode)
                           .with("sessionId", sessionId)
                           .with("targetId", targetId)
                           .with("isHost", isHost ? "true" : "false")
                           .with("autoAccept", "false");
    if (!ResponsiveUtil::isDesktop()) {
        routerProvider().push(route);
        return;
    }
    // Asked before the page is built, because building it already makes the call view; with a call
    // active, nothing happens and no toast shows.
    CallPipManager& manager = CallPipManager::instance();
    // A route built for a pane makes the call view itself.
    if (!manager.isActive())
        manager.showPrivateCall(getPageForRoute(route), mode, targetId);
}

} // namespace ondrel
