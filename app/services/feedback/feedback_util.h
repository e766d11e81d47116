#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

namespace ondrel {

/// The switches of the message tip (on by default), the click and the haptic of a tap (both off). Setting one stores
/// it.
State<bool>& notificationSoundProvider();
State<bool>& feedbackSoundProvider();
State<bool>& feedbackVibrationProvider();

/// The small sounds of the client. Nothing here fails towards its caller.
namespace FeedbackUtil {

enum class Sound { Click, Tip, SystemClick };

/// Starts loading the switches.
void init();

/// The feedback of one tap, as far as it is switched on.
Task<> triggerTabClick();

/// The sound of a new message, at most once in two seconds.
Task<> playMessageTip();

/// Each sound as it starts. `SystemClick` stands in for a click that could not be played, and is the window's to make.
const Stream<Sound>& sounds();

} // namespace FeedbackUtil

} // namespace ondrel
