/*
 * Wires the features together: registerRoutes fills the router, and startFeatures wakes the
 * long-lived services and links their signals to each other and to toasts. MeetingProcess calls
 * registerRoutes without startFeatures before it, so the routes must not count on those services
 * having been started.
 */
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
#include "shared/widgets/calls/call_pip_manager.h"
#include "shared/widgets/calls/incoming_calls.h"
#include "shared/widgets/toast_util.h"
#include "shell/app_window.h"
#include "shell/main_page.h"

namespace ondrel {

void registerRoutes()
{
    Router& router = routerProvider();
    router.addRoutes({{"/", plainPage<MainPage>, Transition::None}});
    router.addRoutes(sharedRoutes());
    // Handles the paths that no route matches.
    router.setFallback(unknownRoutePage);
    router.addRoutes(authRoutes());
    router.addRoutes(conversationRoutes());
    router.addRoutes(chatRoutes());
    router.addRoutes(forwardRoutes());
    router.addRoutes(messagePageRoutes());
    // A feature in its own module gives just its name and paths here, not its pages.
    for (const FeatureModule& module : featureModules())
        router.addModule(module.name, module.paths);
}

void startFeatures(QObject* owner)
{
    // The results of these calls are dropped; they are made so that the services exist before the
    // subscriptions below and before an account is restored.
    FrameDispatcher::instance();
    SyncService::instance();
    PeerProfileFiller::instance();
    // Wallet state and payers are reset on an account change, so that nothing of one account
    // carries over to the next.
    accountChanged().listen(owner, [] {
        WalletNotifier::instance().reset();
        MoneyPayer::resetAll();
    });
    // The signal is used as a prompt alone: the balance itself is fetched anew.
    FrameDispatcher::instance().walletChanged.listen(owner, [] { WalletNotifier::instance().fetchAccountBalance(); });
    networkStatusProvider();
    OldDeviceConfirmDialog::watchRequests(owner);
    IncomingCalls::listen(owner);
    // A meeting window's meeting is the signed-in account's: it ends with it.
    CurrentUserNotifier::instance().hangUpCall = &AppWindow::endCallsAndMeetings;

    // These signals carry their own text, so ToastUtil::show can take it directly.
    CurrentUserNotifier::instance().sessionEnded.listen(owner, ToastUtil::show);
    CurrentUserNotifier::instance().wipeIncomplete.listen(owner, ToastUtil::show);
    ApiClient::instance().failureMessages().listen(owner, ToastUtil::show);
    userNotices().listen(owner, ToastUtil::show);
    db().events().failed.listen(owner, ToastUtil::show);
    // This signal brings no text, so the message is given here.
    db().events().setAside.listen(owner, [] { ToastUtil::show("本地数据已损坏，已另存备份，正在重新同步"); });
    // The flag chooses between data from a newer version and data whose version is not recognised;
    // both texts say that the data was kept as it was.
    db().events().otherVersion.listen(owner, [](bool isNewer) {
        ToastUtil::show(isNewer ? "本地数据来自更新的版本，已原样保留，正在重新同步"
                                : "本地数据的版本无法识别，已原样保留，正在重新同步");
    });
}

} // namespace ondrel
