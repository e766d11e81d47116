#include "features/settings/routes.h"

#include "features/settings/general/device_management_page.h"
#include "features/settings/general/font_size_page.h"
#include "features/settings/general/settings_page.h"
#include "features/settings/pages/banned_groups_page.h"
#include "features/settings/pages/batch_manage_page.h"
#include "features/settings/pages/blacklist_page.h"
#include "features/settings/pages/clear_friends_page.h"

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

        // The settings page, the font size and the login devices.
        {"/settings", plainPage<SettingsPage>},
        {"/font_size", plainPage<FontSizePage>},
        {"/device_management", plainPage<DeviceManagementPage>},
    };
}

} // namespace ondrel
