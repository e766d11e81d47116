#include "features/group/routes.h"

#include "features/group/group_admin_page.h"
#include "features/group/group_admins_page.h"
#include "features/group/group_member_select_page.h"
#include "features/group/group_members_page.h"

namespace ondrel {

RouteTable groupRoutes()
{
    return {
        // Settings.

        // Members, the picker, administrators and management.
        {"/group_members",
         [](const RouteRequest& request) { return new GroupMembersPage(request.query["groupId"].text()); }},
        {"/group_member_select",
         [](const RouteRequest& request) {
             return new GroupMemberSelectPage(selectTypeOf(request.query["type"].text()),
                                              request.query["groupId"].text(), request.extra.as<MemberPickerInput>());
         }},
        {"/group_admin",
         [](const RouteRequest& request) { return new GroupAdminPage(request.query["groupId"].text()); }},
        {"/group_admins",
         [](const RouteRequest& request) { return new GroupAdminsPage(request.query["groupId"].text()); }},

        // Requests and invitations, notices and the pinned message.

        // The QR card, the view from outside, creating and editing.
    };
}

} // namespace ondrel
