#include "features/group/routes.h"

#include "features/group/group_applications_page.h"
#include "features/group/group_notice_list_page.h"
#include "features/group/group_settings_page.h"
#include "features/group/group_top_message_page.h"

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
        {"/group_applications", plainPage<GroupApplicationsPage>},
        {"/group_notice_list",
         [](const RouteRequest& request) {
             return new GroupNoticeListPage(request.query.first("groupId", "id").text(), request.extra.json().object());
         }},
        {"/group_top_message",
         [](const RouteRequest& request) {
             return new GroupTopMessagePage(request.query.first("groupId", "id").text(), request.extra.json().object());
         }},

        // The QR card, the view from outside, creating and editing.
    };
}

} // namespace ondrel
