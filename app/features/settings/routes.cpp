#include "features/settings/routes.h"

#include "features/settings/accounts/real_name_auth_page.h"
#include "features/settings/accounts/switch_account_page.h"
#include "features/settings/network/network_check_page.h"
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

        // Real-name authentication, the saved-accounts switcher and the network check.
        {"/real_name_auth", plainPage<RealNameAuthPage>},
        {"/switch_account", plainPage<SwitchAccountPage>},
        {"/network_check", plainPage<NetworkCheckPage>},
    };
}

} // namespace ondrel
