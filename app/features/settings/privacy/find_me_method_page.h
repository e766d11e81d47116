#pragma once

#include "features/settings/privacy/privacy_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AppSwitchTile;

/// By which of the user's identifiers others find the user by search.
class FindMeMethodPage : public AppScaffold {
public:
    FindMeMethodPage();

private:
    void present();
    void change(bool byId, bool byPhone);

    /// Both switches are one setting, `searchAllowType`.
    PendingSetting<int> m_type{0};
    AppSwitchTile* m_byId;
    AppSwitchTile* m_byPhone;
};

} // namespace ondrel
