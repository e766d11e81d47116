#pragma once

#include "core/common/message_type.h"

namespace ondrel {

/// The type of a pushed frame that is no chat message: one of the same numbers.
using EventType = MessageType;

} // namespace ondrel
