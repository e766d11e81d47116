#include "features/settings/routes.h"

#include "features/settings/accounts/real_name_auth_page.h"
#include "features/settings/accounts/switch_account_page.h"
#include "features/settings/general/device_management_page.h"
#include "features/settings/general/font_size_page.h"
#include "features/settings/general/settings_page.h"
#include "features/settings/network/network_check_page.h"
#include "features/settings/pages/banned_groups_page.h"
#include "features/settings/pages/batch_manage_page.h"
#include "features/settings/pages/blacklist_page.h"
#include "features/settings/pages/clear_friends_page.h"
#include "features/settings/privacy/add_me_method_page.h"
#include "features/settings/privacy/find_me_method_page.h"
#include "features/settings/privacy/moments_permissions_page.h"
#include "features/settings/privacy/privacy_friend_select_page.h"
#include "features/settings/privacy/privacy_settings_page.h"
#include "features/settings/security/account_security_page.h"
#include "features/settings/security/bind_phone_page.h"
#include "features/settings/security/change_password_page.h"
#include "features/settings/security/set_pay_password_page.h"

namespace ondrel {

RouteTable settingsRoutes()
{
    return {
        // The blacklist.
        {"/blacklist", plainPage<BlacklistPage>},

        // Batch management.
        {"/batch_manage", plainPage<BatchManagePage>},

        // Abnormal friends and banned groups.
        {"/clear_friends",
         [](const RouteRequest& request) { return new ClearFriendsPage(request.query["type"].text("deleted_me")); }},
        // A desktop pane pages through them; the router lists them all.
        {"/clear_banned_groups",
         [](const RouteRequest& request) {
             return request.inPane ? static_cast<QWidget*>(new PagedBannedGroupsPage) : new BannedGroupsPage;
         }},
        {"/banned_groups", plainPage<BannedGroupsPage>},

        // The privacy settings, find-me and add-me rules, and moments permissions.
        {"/privacy_settings", plainPage<PrivacySettingsPage>},
        {"/find_me_method", plainPage<FindMeMethodPage>},
        {"/add_me_method", plainPage<AddMeMethodPage>},
        {"/moments_permissions", plainPage<MomentsPermissionsPage>},
        {"/moments_range", plainPage<MomentsRangePage>},
        {"/privacy_friend_select",
         [](const RouteRequest& request) {
             return new PrivacyFriendSelectPage(request.query["type"].text("dont_let_see"));
         }},
        // Account security: the menu, the phone number, the login and the pay password.
        {"/account_security", plainPage<AccountSecurityPage>},
        {"/bind_phone", plainPage<BindPhonePage>},
        {"/change_password", plainPage<ChangePasswordPage>},
        {"/set_pay_password", plainPage<SetPayPasswordPage>},
        // Real-name authentication, the saved-accounts switcher and the network check.
        {"/real_name_auth", plainPage<RealNameAuthPage>},
        {"/switch_account", plainPage<SwitchAccountPage>},
        {"/network_check", plainPage<NetworkCheckPage>},
        // The settings page, the font size and the login devices.
        {"/settings", plainPage<SettingsPage>},
        {"/font_size", plainPage<FontSizePage>},
        {"/device_management", plainPage<DeviceManagementPage>},
    };
}

} // namespace ondrel
