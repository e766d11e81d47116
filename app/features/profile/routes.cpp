#include "features/profile/routes.h"

#include "features/profile/pages/user_profile_page.h"

namespace ondrel {

RouteTable profileRoutes()
{
    return {
        // The profile.
        {"/user_profile",
         [](const RouteRequest& request) {
             // A pane or the pop-over does not say how the user was found.
             const int source = request.inPane ? 1 : int(request.query["source"].integer(1));
             return new UserProfilePage(request.query["id"].text(), request.flag("isSelf"), source);
         }},

        // The friend settings.

        // All friends and all groups.

        // Friends not seen for a while.
    };
}

} // namespace ondrel
