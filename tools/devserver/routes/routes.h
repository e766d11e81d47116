#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// Adds every family that families.inc lists.
void addAllRoutes(Server& server);

} // namespace ondrel::devserver
