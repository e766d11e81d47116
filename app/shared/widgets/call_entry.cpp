/*
 * Starts a call by pushing its route, once the shared call-in-progress flag shows that none is
 * running. The call's details travel as text parameters of the path.
 */
#include "shared/widgets/call_entry.h"

#include "core/common/path.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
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
    // `isHost` is fixed to "true", since this function serves the caller's side only.
    routerProvider().push(Path("/chat_private_video")
                              .with("mode", mode)
                              .with("sessionId", sessionId)
                              .with("targetId", peerId)
                              .with("isHost", "true")
                              .with("autoAccept", "false"));
}

} // namespace ondrel
