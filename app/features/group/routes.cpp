#include "features/group/routes.h"

#include "features/group/group_settings_page.h"

namespace ondrel {

RouteTable groupRoutes()
{
    return {
        // Settings.
        {"/group_settings",
         [](const RouteRequest& request) {
             return new GroupSettingsPage(request.query.first("id", "groupId").text());
         }},

        // Members, the picker, administrators and management.

        // Requests and invitations, notices and the pinned message.

        // The QR card, the view from outside, creating and editing.
    };
}

} // namespace ondrel
