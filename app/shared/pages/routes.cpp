#include "shared/pages/routes.h"

#include "shared/pages/splash_page.h"

namespace ondrel {

RouteTable sharedRoutes()
{
    return {
        {"/splash", plainPage<SplashPage>, Transition::None},
    };
}

} // namespace ondrel
