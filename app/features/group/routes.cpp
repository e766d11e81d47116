#include "features/group/routes.h"

#include "features/group/create_group_page.h"
#include "features/group/edit_group_info_page.h"
#include "features/group/group_admin_page.h"
#include "features/group/group_admins_page.h"
#include "features/group/group_applications_page.h"
#include "features/group/group_info_page.h"
#include "features/group/group_member_select_page.h"
#include "features/group/group_members_page.h"
#include "features/group/group_notice_list_page.h"
#include "features/group/group_qr_page.h"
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
        {"/group_members",
         [](const RouteRequest& request) { return new GroupMembersPage(request.query["groupId"].text()); }},
        {"/group_member_select",
         [](const RouteRequest& request) {
             // An opener without member rows may give the group object alone.
             std::optional<MemberPickerInput> input = request.extra.as<MemberPickerInput>();
             if (!input && request.extra.json().isObject())
                 input = MemberPickerInput{request.extra.json(), {}};
             return new GroupMemberSelectPage(selectTypeOf(request.query["type"].text()),
                                              request.query["groupId"].text(), input);
         }},
        {"/group_admin",
         [](const RouteRequest& request) { return new GroupAdminPage(request.query["groupId"].text()); }},
        {"/group_admins",
         [](const RouteRequest& request) { return new GroupAdminsPage(request.query["groupId"].text()); }},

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
        {"/group_qr",
         [](const RouteRequest& request) {
             return new GroupQrPage(request.query.first("id", "groupId").text(),
                                    request.query["isAllowInvite"].text() != u"false");
         }},
        {"/group_info",
         [](const RouteRequest& request) { return new GroupInfoPage(request.query.first("id", "groupId").text()); }},
        {"/create_group", plainPage<CreateGroupPage>},
        {"/edit_group_info",
         [](const RouteRequest& request) {
             return new EditGroupInfoPage(request.query.first("groupId", "id").text());
         }},
    };
}

} // namespace ondrel
