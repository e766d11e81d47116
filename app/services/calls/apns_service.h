#pragma once

#include "core/common/task.h"

/// The push service's ringing of an incoming call. The desktop rings only inside the call view, so there is nothing
/// to stop.
namespace ondrel::ApnsService {

inline Task<> stopRinging()
{
    co_return;
}

} // namespace ondrel::ApnsService
