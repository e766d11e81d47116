#pragma once

#include "core/common/state.h"

namespace ondrel {

/// Words for the user from work that outlives its page, such as a payment: the window shows each as a toast, also
/// when the page that began the work has closed.
Stream<QString>& userNotices();

} // namespace ondrel
