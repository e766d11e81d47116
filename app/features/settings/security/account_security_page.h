#pragma once

#include "core/common/json.h"
#include "core/common/path.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Text;

namespace security {
class SmsCodeEntry;
}

/// The menu of the account's security matters, and the code step of unregistering in its place.
class AccountSecurityPage : public AppScaffold {
public:
    AccountSecurityPage();

private:
    enum class View { menu, verifyUnregister };

    QWidget* buildMenu();
    QWidget* buildVerifyView();
    void showProfile();
    void showView(View view);

    Task<> loadProfile();
    /// Loads the profile again once the page has closed, where the page may have changed it.
    Task<> open(Path route, bool changesProfile);
    Task<> confirmUnregister();
    Task<std::optional<QString>> unregisterPhone();
    Task<> submit(QString code);
    Task<> confirmClearData();
    Task<> confirmSignOut();

    CustomAppBar* m_bar = new CustomAppBar("账号安全");
    /// As this page loaded it; unregistering reads only this one.
    std::optional<Json> m_profile;
    View m_view = View::menu;
    QWidget* m_menuHolder;
    QWidget* m_verify;
    security::SmsCodeEntry* m_entry;
    Text* m_phone = nullptr;
    Text* m_realName = nullptr;
    Text* m_payPassword = nullptr;
};

} // namespace ondrel
