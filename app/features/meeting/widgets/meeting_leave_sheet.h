#pragma once

#include "core/common/task.h"

class QWidget;

namespace ondrel {

/// The room's leave sheet over the window of `context`: for the host "结束会议" (for everyone), for anybody else,
/// administrators too, "离开会议" (only oneself), and "取消". True when the first entry was chosen.
Task<bool> askToLeaveMeeting(QWidget* context, bool isHost);

} // namespace ondrel
