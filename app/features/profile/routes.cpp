/*
 * Maps the paths of the profile feature to functions that make their pages. Pages that need
 * nothing from the request go through plainPage; the others have a lambda that reads the query
 * and, in some cases, supplies a default. Building the table creates no page: that happens when an
 * entry's function is run with a RouteRequest.
 */
#include "features/profile/routes.h"

#include "features/profile/about/about_us_page.h"
#include "features/profile/cards/app_download_page.h"
#include "features/profile/cards/invite_code_page.h"
#include "features/profile/cards/my_qr_code_page.h"
#include "features/profile/complaints/complaint_detail_page.h"
#include "features/profile/complaints/complaint_history_page.h"
#include "features/profile/complaints/complaint_initiate_page.h"
#include "features/profile/favorites/favorites_page.h"
#include "features/profile/me/edit_profile_page.h"
#include "features/profile/me/me_page.h"
#include "features/profile/pages/manage_friends_page.h"
#include "features/profile/pages/manage_groups_page.h"
#include "features/profile/pages/manage_offline_friends_page.h"
#include "features/profile/pages/user_profile_page.h"
#include "features/profile/pages/user_settings_page.h"
#include "features/profile/wallet/bill_page.h"
#include "features/profile/wallet/invite_page.h"
#include "features/profile/wallet/recharge_page.h"
#include "features/profile/wallet/recharge_success_page.h"

namespace ondrel {

// The paths and query keys are a contract with the code that navigates. UserSettingsPage, for one,
// pushes "/complaint_initiate" with name, id and type, so renaming a path or key here means
// changing its callers as well.
RouteTable profileRoutes()
{
    // "/complaint_detail" and "/complaint_info" both make a ComplaintDetailPage from the same "id"
    // key; a change to one entry has to be repeated in the other for the two to stay alike.
    return {
        // The profile.
        {"/user_profile",
         [](const RouteRequest& request) {
             // A pane or the pop-over does not say how the user was found.
             const int source = request.inPane ? 1 : int(request.query["source"].integer(1));
             // With source=3 in the query a full page gets 3, while a pane gets 1 from the same
             // query; a full page without the key also gets 1. The new page has no parent yet, so
             // the receiver has to take it over.
             return new UserProfilePage(request.query["id"].text(), request.flag("isSelf"), source);
         }},

        // The friend settings.
        {"/user_settings",
         [](const RouteRequest& request) { return new UserSettingsPage(request.query["friendId"].text()); }},

        // All friends and all groups.
        {"/manage_friends", plainPage<ManageFriendsPage>},
        {"/manage_groups", plainPage<ManageGroupsPage>},

        // Friends not seen for a while.
        {"/manage_offline_friends", plainPage<ManageOfflineFriendsPage>},

        // The Me tab and the own profile.
        {"/me", plainPage<MePage>},
        {"/edit_profile", plainPage<EditProfilePage>},

        // The about page.
        {"/about_us", plainPage<AboutUsPage>},

        // Recharge, bills and invitations.
        {"/recharge", plainPage<RechargePage>},
        {"/recharge_success",
         [](const RouteRequest& request) {
             // Each value has a fallback, so the page opens even from a bare path, with price 0, 0
             // coins and "微信" as the payment method.
             return new RechargeSuccessPage(request.query["price"].number(0), request.query["coins"].integer(0),
                                            request.query["payMethod"].text("微信"));
         }},
        {"/bill", plainPage<BillPage>},
        {"/ondrel_invite", plainPage<InvitePage>},

        // Favorites.
        {"/favorites",
         [](const RouteRequest& request) { return new FavoritesPage(request.query["targetSessionId"].optText()); }},

        // Share cards.
        {"/my_qr_code", plainPage<MyQrCodePage>},
        {"/ondrel_invite_code", plainPage<InviteCodePage>},
        {"/app_download", plainPage<AppDownloadPage>},

        // Complaints.
        {"/complaint_initiate",
         [](const RouteRequest& request) {
             // The whole query is handed on, so the keys this route understands are settled in
             // ComplaintForm::fromQuery and not in this table.
             return new ComplaintInitiatePage(ComplaintForm::fromQuery(request.query));
         }},
        {"/complaint_history", plainPage<ComplaintHistoryPage>},
        {"/complaint_detail",
         [](const RouteRequest& request) { return new ComplaintDetailPage(request.query["id"].integer()); }},
        {"/complaint_info",
         [](const RouteRequest& request) { return new ComplaintDetailPage(request.query["id"].integer()); }},
    };
}

} // namespace ondrel
