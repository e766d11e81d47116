/*
 * Shows the friends who match the search field and closes the page with the one tapped. The field
 * and the friends provider both lead to `showFriends`, which filters the provider's whole current
 * list afresh and lets the status view choose between the list and a message.
 */
#include "features/contacts/friend_selector_page.h"

#include "features/contacts/friend_list.h"
#include "features/contacts/friend_rules.h"
#include "services/contacts/contacts_provider.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/search_bar_widget.h"

namespace ondrel {

FriendSelectorPage::FriendSelectorPage()
    : AppScaffold({.backgroundColor = colors::dialog}),
      m_search(new SearchBarWidget("搜索朋友昵称")),
      m_list(new FriendList("联系人")),
      m_status(new StatusView(m_list))
{
    auto* bar = new CustomAppBar("选择联系人名片");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); }, ResponsiveUtil::isDesktop() ? "close" : "arrow_back_ios_new");
    setAppBar(bar);
    setBody(Column{Row{Padding{16, 2, 16, 8}, m_search}, Expanded{m_status}});
    m_list->onTap = [this](const FriendEntity& row) { ResponsiveUtil::pop(this, row); };
    // Only a new filter sends the list back to its top; an update from the provider does not ask
    // for that.
    m_search->changed.listen(this, [this] {
        showFriends();
        m_list->scrollToRow(0);
    });
    friendsStreamProvider().watch(this, [this] { showFriends(); });
}

void FriendSelectorPage::showFriends()
{
    const AsyncValue<QList<FriendEntity>> friends = friendsStreamProvider().get();
    QList<FriendEntity> rows = friends.get();
    rows.removeIf([filter = m_search->text()](const FriendEntity& row) { return !passesFilter(row, filter); });
    m_list->setItems(rows);
    // Emptiness is judged after filtering, so a filter that nobody passes counts as no rows, just
    // as an empty friend list does.
    switch (statusOf({friends.isLoading, !rows.isEmpty(), friends.error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty: return m_status->showEmpty("未找到相关联系人", "person_search");
    case ListStatus::Error:
        return m_status->showError("加载好友失败: " + friends.error, [] { friendsStreamProvider().invalidate(); });
    case ListStatus::Content: return m_status->showContent();
    }
}

} // namespace ondrel
