#include "features/contacts/routes.h"

namespace ondrel {

RouteTable contactRoutes()
{
    return {};
}

} // namespace ondrel
