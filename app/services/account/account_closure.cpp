#include "services/account/account_closure.h"

#include "services/account/current_user_notifier.h"
#include "services/auth/auth_api_service.h"

namespace ondrel {

// Bound to no page, so that nothing between the answer and the sign-out can keep a deleted account signed in.
Task<> unregisterAccount(QString code)
{
    const QString account = currentUserId();
    co_await AuthApiService::unregister(code);
    // Another account signed in meanwhile stays so.
    if (currentUserId() == account)
        co_await CurrentUserNotifier::instance().logout();
}

} // namespace ondrel
