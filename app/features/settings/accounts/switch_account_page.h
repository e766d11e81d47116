#pragma once

#include "core/network/multi_account_manager.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// "切换账号": the accounts saved on this computer. One that is still signed in is taken up without its password; one
/// that signed out opens the sign-in page with its name.
class SwitchAccountPage : public AppScaffold {
public:
    SwitchAccountPage();

private:
    Task<> loadAccounts();
    Task<> onSwitch(SavedAccount account);
    Task<> onRemove(SavedAccount account);
    void onAddAccount();
    void showAccounts();
    QWidget* card(const SavedAccount& account);
    QWidget* addTile();

    QWidget* m_list = new QWidget;
    QList<SavedAccount> m_accounts;
    bool m_loaded = false;
    /// The account that a switch is under way to.
    std::optional<QString> m_switchingTo;
};

} // namespace ondrel
