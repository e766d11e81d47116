#pragma once

#include "shared/navigation/router.h"

namespace ondrel {

RouteTable sharedRoutes();
/// The page of a path that no table has.
QWidget* unknownRoutePage(const Path& route);

} // namespace ondrel
