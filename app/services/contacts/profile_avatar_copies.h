#pragma once

#include "core/common/task.h"

namespace ondrel {

/// Brings the stored copies of a user's avatar up to date with their profile: the one-to-one conversation (never a
/// group of the same number), the friend row and the member rows of every group. One job of the store; a failure is
/// thrown.
Task<> copyProfileAvatar(QString owner, QString userId, QString avatar);

} // namespace ondrel
