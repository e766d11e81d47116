#pragma once

#include "features/settings/privacy/privacy_rules.h"
#include "shared/widgets/window/app_scaffold.h"

#include <array>

namespace ondrel {

class AppSwitchTile;

/// The account's privacy: how others find and add the user, the moments, the blacklist, and three switches of its
/// own that follow the own profile.
class PrivacySettingsPage : public AppScaffold {
public:
    PrivacySettingsPage();

private:
    void load();
    void present();
    void change(size_t index, bool on);

    std::array<PendingSetting<bool>, 3> m_values;
    std::array<AppSwitchTile*, 3> m_tiles{};
};

} // namespace ondrel
