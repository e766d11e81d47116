#pragma once

#include "core/common/task.h"

namespace ondrel {

/// Unregisters the signed-in account with the code of a text message. Once the server has accepted, that account is
/// signed out, also when the page that asked has closed meanwhile; a refusal is thrown.
Task<> unregisterAccount(QString code);

} // namespace ondrel
