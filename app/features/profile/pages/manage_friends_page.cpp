/*
 * Shows the signed-in user's friends from the local database and runs bulk actions on the ticked
 * ones. load reads the rows, take puts them into m_rows and resets the selection, search narrows
 * what is shown, and present brings the label, the ticks and the status view up to date. m_rows
 * keeps the rows last read, while m_list holds the ones shown. Both actions get their ids from
 * picked, so they touch only friends that are ticked and shown.
 */
#include "features/profile/pages/manage_friends_page.h"

#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "features/profile/pages/manage_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/relation_actions.h"
#include "shared/kit/status_view.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";
/// More rows than a tall window shows.
constexpr int firstScreen = 30;

} // namespace

ManageFriendsPage::ManageFriendsPage()
    : m_selectAll(linkButton(
          "全选",
          [this] {
              m_selection.toggleAll();
              present();
          },
          15)),
      m_search(new SearchBarWidget("搜索好友")),
      m_list(new BulkTileList("好友")),
      m_status(new StatusView(m_list))
{
    auto* bar = new CustomAppBar("管理所有好友");
    bar->addAction(m_selectAll);
    setAppBar(bar);
    auto* dnd = new Button("一键免打扰", [this] { silence(); }, {.kind = ButtonKind::Tonal, .height = 44});
    auto* remove = new Button("删除好友", [this] { this->remove(); },
                              {.kind = ButtonKind::Tonal, .height = 44, .color = colors::danger});
    setBody(Column{Row{Padding{16, 4, 16, 8}, Expanded{m_search}}, Expanded{m_status},
                   Row{Padding{16, 10, 16, 14}, Spacing{12}, Expanded{dnd}, Expanded{remove}}});

    m_search->changed.listen(this, [this](const QString& text) { search(text); });
    // The list asks m_selection whether a row is ticked, so a changed selection becomes visible
    // only after present repaints it.
    m_list->isTicked = [this](const QString& id) { return m_selection.isTicked(id); };
    m_list->onToggle = [this](const QString& id) {
        m_selection.toggle(id);
        present();
    };
    m_status->showLoading();
    load();
}

Task<> ManageFriendsPage::load()
{
    co_await m_load.restart();
    const QString me = currentUserId();
    // Thousands of friends take a while to read, so the first opening shows a screenful first.
    bool headShown = false;
    // m_loading is true only until the first rows arrive, so a reload after a delete skips this
    // step. With 500 friends the first opening shows 30, then all 500. An empty head leaves the
    // loading state up until the full read ends.
    if (m_loading && !me.isEmpty()) {
        const auto head = co_await orElse(db().read(store::getFirstFriends, me, firstScreen));
        if (!head.isEmpty()) {
            take(head, false);
            headShown = true;
        }
    }
    try {
        // Without a signed-in user the list is empty and the page ends in its empty state.
        take(me.isEmpty() ? QList<FriendEntity>() : co_await db().read(store::getAllFriends, me), headShown);
    } catch (const std::exception&) {
        // The rows before stay; a first load leaves the empty state.
        m_loading = false;
        present();
    }
}

void ManageFriendsPage::take(const QList<FriendEntity>& friends, bool completesHead)
{
    m_rows.clear();
    m_rows.reserve(friends.size());
    for (const FriendEntity& row : friends)
        m_rows.append(managedFriend(row));
    // A reload keeps the text in the field without applying it, and ticks nothing: a delete leaves every friend that
    // it did not delete, unticked. Only what was done to the first screen carries over to the whole list.
    const QStringList ticked = completesHead ? m_selection.tickedShown() : QStringList();
    // The ticks were collected above because this clears them. Nothing is ticked afterwards, so
    // toggling each saved id switches it on.
    m_selection.reset(idsOf(m_rows));
    for (const QString& id : ticked)
        m_selection.toggle(id);
    m_loading = false;
    // Text typed while only the first screen was there is applied to the whole list now. search
    // sets the items and calls present itself, hence the early return.
    if (completesHead && !m_search->text().trimmed().isEmpty())
        return search(m_search->text());
    m_list->setItems(m_rows);
    present();
}

void ManageFriendsPage::search(const QString& text)
{
    // Filters m_rows rather than the rows on show, so shortening the text brings friends back.
    const QList<BulkRow> shown = matching(m_rows, text);
    m_selection.show(idsOf(shown));
    m_list->setItems(shown);
    present();
}

void ManageFriendsPage::present()
{
    m_selectAll->setLabel(m_selection.isAllTicked() ? "取消全选" : "全选");
    m_list->viewport()->update();
    // Loading is tested first, since the list is also empty before the first read and would
    // otherwise claim that there are no friends.
    if (m_loading)
        m_status->showLoading();
    else if (m_list->items().isEmpty())
        m_status->showEmpty("暂无好友", emptyPicture);
    else
        m_status->showContent();
}

QStringList ManageFriendsPage::picked() const
{
    QStringList ids = m_selection.tickedShown();
    if (ids.isEmpty())
        ToastUtil::show("请先选择好友");
    return ids;
}

Task<> ManageFriendsPage::silence()
{
    const QStringList ids = picked();
    if (ids.isEmpty())
        co_return;
    const QString done = "已对 " + QString::number(ids.size()) + " 名好友开启免打扰";
    // A failed request leaves the ticks in place, so the same friends can be tried again.
    if (!co_await ToastUtil::report(RelationActions::instance().silenceChats(ids, {}), done, "开启免打扰失败: "))
        co_return;
    m_selection.setAll(false);
    present();
}

Task<> ManageFriendsPage::remove()
{
    const QStringList ids = picked();
    if (ids.isEmpty())
        co_return;
    const QString count = QString::number(ids.size());
    // Anything but a plain true stops here. The ids were taken before the question, so the count
    // confirmed is the count sent.
    if (co_await ModalUtil::showConfirmDialog(this, "批量删除好友",
                                              "确定要删除选中的 " + count + " 名好友吗？删除后不可恢复。", "确定删除",
                                              true) != true)
        co_return;
    if (co_await ToastUtil::report(RelationActions::instance().deleteFriends(ids), "已成功删除 " + count + " 名好友",
                                   "删除失败: "))
        load();
}

} // namespace ondrel
