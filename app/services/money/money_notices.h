#pragma once

#include "core/common/state.h"

namespace ondrel {

/// What the money flows tell the user as a toast. They outlive their pages, and so their words come through here; the
/// shell shows them.
Stream<QString>& moneyNotices();

} // namespace ondrel
