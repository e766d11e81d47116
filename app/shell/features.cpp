#include "shell/features.h"

#include "core/database/app_database.h"
#include "core/network/api_client.h"
#include "features/auth/device_dialogs.h"
#include "features/auth/routes.h"
#include "features/message/chat/chat_page.h"
#include "features/message/conversations/routes.h"
#include "features/message/forward/routes.h"
#include "features/message/pages/routes.h"
#include "services/account/current_user_notifier.h"
#include "services/connection/network_status_notifier.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/feedback/user_notices.h"
#include "services/message/peer_profile_filler.h"
#include "services/money/money_payer.h"
#include "services/money/wallet_notifier.h"
#include "services/sync/sync_service.h"
#include "shared/pages/routes.h"
#include "shared/widgets/call_pip_overlay/call_pip_manager.h"
#include "shared/widgets/call_pip_overlay/incoming_calls.h"
#include "shared/widgets/toast_util.h"
#include "shell/app_window.h"
#include "shell/main_page.h"

namespace ondrel {

const QList<FeatureModule>& featureModules()
{
    static const QList<FeatureModule> modules{
        {"contacts",
         {"/new_friends", "/add_friend", "/contacts", "/edit_remark", "/friend_group_manage", "/friend_group_select",
          "/friend_selector", "/global_search", "/search_chat_history", "/system_announcement"}},
        {"group",
         {"/group_settings", "/group_members", "/group_member_select", "/group_admin", "/group_admins",
          "/group_applications", "/group_notice_list", "/group_top_message", "/group_qr", "/group_info",
          "/create_group", "/edit_group_info"}},
        {"profile",
         {
             // The profile.
             "/user_profile",
             // The friend settings.
             "/user_settings",
             // All friends and all groups.
             "/manage_friends",
             "/manage_groups",
             // Friends not seen for a while.
             "/manage_offline_friends",
             // The Me tab and the own profile.
             "/me",
             "/edit_profile",
             // The about page.
             "/about_us",
             // Recharge, bills and invitations.
             "/recharge",
             "/recharge_success",
             "/bill",
             "/ondrel_invite",
             // Favorites.
             "/favorites",
             // Share cards.
             "/my_qr_code",
             "/ondrel_invite_code",
             "/app_download",
             // Complaints.
             "/complaint_initiate",
             "/complaint_history",
             "/complaint_detail",
             "/complaint_info",
         }},
        {"settings",
         {
             // The blacklist.
             "/blacklist",
             // Batch management.
             "/batch_manage",
             // Abnormal friends and banned groups.
             "/clear_friends",
             "/clear_banned_groups",
             "/banned_groups",
             // The privacy settings, find-me and add-me rules, and moments permissions.
             "/privacy_settings",
             "/find_me_method",
             "/add_me_method",
             "/moments_permissions",
             "/moments_range",
             "/privacy_friend_select",
             // Account security: the menu, the phone number, the login and the pay password.
             "/account_security",
             "/bind_phone",
             "/change_password",
             "/set_pay_password",
             // Real-name authentication, the saved-accounts switcher and the network check.
             "/real_name_auth",
             "/switch_account",
             "/network_check",
             // The settings page, the font size and the login devices.
             "/settings",
             "/font_size",
             "/device_management",
         }},
        {"red_packet",
         {
             // A packet's detail, the history and the sending of one.
             "/red_packet_detail",
             "/red_packet_history",
             "/send_red_packet",
         }},
        {"transfer",
         {
             // A transfer's detail, the history and the sending of one.
             "/transfer_detail",
             "/transfer_history",
             "/send_transfer",
         }},
        {"calls",
         {
             // The one-to-one call and the group call.
             "/chat_private_video",
             "/chat_group_video",
         }},
        {"discover",
         {
             // The discover tab's menu and the moments feed.
             "/discover",
             "/orbiel",
             // Publishing, the notices on the user's moments and the safety articles.
             "/publish_post",
             "/my_orbiel_messages",
             "/security_academy",
         }},
        {"mall",
         {
             // The mall page.
             "/mall",
             // The owned goods and premium numbers.
             "/my_goods",
             "/my_goods_detail",
             "/my_premium_numbers",
             // The VIP centre, its orders and the purchase history.
             "/vip_center",
             "/order_record",
             "/purchase_history",
             // The premium numbers' search, category and detail.
             "/premium_number_search",
             "/premium_number_category",
             "/premium_number_detail",
         }},
        {"meeting",
         {
             // Creating and joining a meeting, and the meeting membership.
             "/ondrel_meeting",
             "/ondrel_meeting_member",
             // What stands beneath the web meeting.
             "/ondrel_meeting_room",
             // The room of a meeting on the media server.
             "/livekit_meeting_room",
         }},
    };
    return modules;
}

void registerRoutes()
{
    Router& router = routerProvider();
    router.addRoutes({{"/", plainPage<MainPage>, Transition::None}});
    router.addRoutes(sharedRoutes());
    router.setFallback(unknownRoutePage);
    router.addRoutes(authRoutes());
    router.addRoutes(conversationRoutes());
    router.addRoutes(chatRoutes());
    router.addRoutes(forwardRoutes());
    router.addRoutes(messagePageRoutes());
    for (const FeatureModule& module : featureModules())
        router.addModule(module.name, module.paths);
}

void startFeatures(QObject* owner)
{
    FrameDispatcher::instance();
    SyncService::instance();
    PeerProfileFiller::instance();
    accountChanged().listen(owner, [] {
        WalletNotifier::instance().reset();
        MoneyPayer::resetAll();
    });
    FrameDispatcher::instance().walletChanged.listen(owner, [] { WalletNotifier::instance().fetchAccountBalance(); });
    networkStatusProvider();
    OldDeviceConfirmDialog::watchRequests(owner);
    IncomingCalls::listen(owner);
    // A meeting window's meeting is the signed-in account's: it ends with it.
    CurrentUserNotifier::instance().hangUpCall = &AppWindow::endCallsAndMeetings;

    CurrentUserNotifier::instance().sessionEnded.listen(owner, ToastUtil::show);
    CurrentUserNotifier::instance().wipeIncomplete.listen(owner, ToastUtil::show);
    ApiClient::instance().failureMessages().listen(owner, ToastUtil::show);
    userNotices().listen(owner, ToastUtil::show);
    db().events().failed.listen(owner, ToastUtil::show);
    db().events().setAside.listen(owner, [] { ToastUtil::show("本地数据已损坏，已另存备份，正在重新同步"); });
    db().events().otherVersion.listen(owner, [](bool isNewer) {
        ToastUtil::show(isNewer ? "本地数据来自更新的版本，已原样保留，正在重新同步"
                                : "本地数据的版本无法识别，已原样保留，正在重新同步");
    });
}

} // namespace ondrel
