#pragma once

#include "shared/widgets/window/app_scaffold.h"

#include <array>

namespace ondrel {

class AppSwitchTile;
class ChoiceTile;

/// Whether a friend request needs the user's approval, and through which sources one may come. A refused change
/// keeps what the user chose; the own profile keeps the old value, which the page shows when it opens again.
class AddMeMethodPage : public AppScaffold {
public:
    AddMeMethodPage();

private:
    void present();
    Task<> chooseApproval(bool manual);
    Task<> changeSource(size_t index, bool on);

    bool m_manual = false;
    std::array<bool, 4> m_sources{};
    ChoiceTile* m_anyone;
    ChoiceTile* m_verified;
    std::array<AppSwitchTile*, 4> m_sourceTiles{};
};

} // namespace ondrel
