#pragma once

#include "shared/widgets/window/main_tabs.h"

namespace ondrel {

/// The four tabs, behind the rail on the desktop and above the glass bar in a narrow window.
class MainPage : public QWidget {
public:
    MainPage();

private:
    void layOut(bool desktop);
    /// A chat open in one layout stays open where the other shows chats.
    void moveOpenChat(bool desktop);
    void showTab(int index);

    std::optional<bool> m_desktop;
    TabBadges m_badges;
    QWidget* m_tabArea = Row{}.toWidget();
    /// Each is built when it is first shown, and then kept.
    std::array<QWidget*, mainTabCount> m_tabs{};
};

} // namespace ondrel
