#pragma once

#include "features/settings/privacy/privacy_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AppSwitchTile;
class Text;

/// Who sees what of the user's moments: the two lists of friends, how far back friends look, and strangers.
class MomentsPermissionsPage : public AppScaffold {
public:
    MomentsPermissionsPage();

private:
    void present();
    void changeStrangers(bool on);

    PendingSetting<bool> m_strangers;
    int m_range = 0;
    Text* m_rangeLabel;
    AppSwitchTile* m_strangersTile;
};

/// Picks how far back friends look into the user's moments, and closes soon after.
class MomentsRangePage : public AppScaffold {
public:
    MomentsRangePage();

private:
    void present();
    Task<> pick(int range);

    PendingSetting<int> m_range;
    QList<class ChoiceTile*> m_rows;
};

} // namespace ondrel
