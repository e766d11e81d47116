#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class FriendList;
class SearchBarWidget;
class StatusView;

/// Picks the friend whose card is sent: it closes with his `FriendEntity`, or with nothing.
class FriendSelectorPage : public AppScaffold {
public:
    FriendSelectorPage();

private:
    void showFriends();

    SearchBarWidget* m_search;
    FriendList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
