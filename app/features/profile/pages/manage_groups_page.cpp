/*
 * Manages the joined and the created groups in two tabs that share one search field and one row of
 * buttons. Each Side holds its own rows, selection, list and status view, and m_tab tells which
 * one is in front. load and search work on both sides, while select-all, mute and quit act on the
 * current one. present follows each change of tab, rows or ticks and brings labels, buttons and
 * status views in line.
 */
#include "features/profile/pages/manage_groups_page.h"

#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "features/profile/pages/manage_rules.h"
#include "services/account/account_providers.h"
#include "services/contacts/relation_actions.h"
#include "shared/kit/status_view.h"
#include "shared/kit/tabs.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QStackedWidget>

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

QString tabLabel(bool created, qsizetype count)
{
    // tabLabel(true, 3) gives "我创建的群聊 (3)".
    return (created ? "我创建的群聊 (" : "我加入的群聊 (") + QString::number(count) + ")";
}

} // namespace

ManageGroupsPage::ManageGroupsPage()
    : m_selectAll(linkButton(
          "全选",
          [this] {
              current().selection.toggleAll();
              present();
          },
          15)),
      m_tabs(new Tabs({tabLabel(false, 0), tabLabel(true, 0)})),
      m_search(new SearchBarWidget("搜索群聊")),
      m_stack(new QStackedWidget),
      m_quit(new Button("一键退群", [this] { quit(); },
                        {.kind = ButtonKind::Tonal, .height = 44, .color = colors::danger}))
{
    auto* bar = new CustomAppBar("管理所有群聊");
    bar->addAction(m_selectAll);
    setAppBar(bar);
    // The callbacks below keep a reference to their own Side, so the elements of m_sides must not
    // move while the page lives. The side's address tells which of the two it is.
    for (Side& side : m_sides) {
        side.list = new BulkTileList(&side == &m_sides[joined] ? "加入的群聊" : "创建的群聊");
        side.list->isTicked = [&side](const QString& id) { return side.selection.isTicked(id); };
        side.list->onToggle = [this, &side](const QString& id) {
            side.selection.toggle(id);
            present();
        };
        side.status = new StatusView(side.list);
        side.status->showLoading();
        // Added in the order of m_sides, so that a stack index is also a side's index; the tab
        // handler below relies on this when it passes m_tab on.
        m_stack->addWidget(side.status);
    }
    auto* dnd = new Button("一键免打扰", [this] { silence(); }, {.kind = ButtonKind::Tonal, .height = 44});
    setBody(Column{Row{Padding{8, 0}, m_tabs}, Row{Padding{16, 8, 16, 8}, Expanded{m_search}}, Expanded{m_stack},
                   Row{Padding{16, 10, 16, 14}, Spacing{12}, Expanded{dnd}, Expanded{m_quit}}});

    m_tabs->current.listen(this, [this](int tab) {
        // An index other than created counts as joined, so m_tab always names one of the two
        // sides.
        m_tab = tab == created ? created : joined;
        m_stack->setCurrentIndex(m_tab);
        present();
    });
    // The new text is not passed along, because search reads it from the field.
    m_search->changed.listen(this, [this] { search(); });
    load();
}

Task<> ManageGroupsPage::load()
{
    co_await m_load.restart();
    const QString me = currentUserId();
    try {
        const QList<GroupSummaryEntity> rows =
            me.isEmpty() ? QList<GroupSummaryEntity>() : co_await db().read(store::getAllGroups, me);
        ManagedGroups groups = managedGroups(rows, me);
        m_sides[joined].rows = std::move(groups.joined);
        m_sides[created].rows = std::move(groups.created);
    } catch (const std::exception&) {
        // Both tabs keep their rows; a first load leaves the empty states.
    }
    // This part runs after a failed read as well: the old rows are then set again without a
    // filter, and their ticks are cleared.
    m_loading = false;
    // The search text stays in the field but is not applied; nothing is ticked and neither flag stays on.
    for (Side& side : m_sides) {
        side.selection.reset(idsOf(side.rows));
        side.list->setItems(side.rows);
    }
    // The labels count all rows of a side and are set only here, so a search does not change the
    // numbers.
    m_tabs->setLabel(joined, tabLabel(false, m_sides[joined].rows.size()));
    m_tabs->setLabel(created, tabLabel(true, m_sides[created].rows.size()));
    present();
}

void ManageGroupsPage::search()
{
    // Both sides are narrowed, not just the visible one, so a switch of tabs needs no new search.
    // Each side keeps its own ticks.
    for (Side& side : m_sides) {
        const QList<BulkRow> shown = matching(side.rows, m_search->text());
        side.selection.show(idsOf(shown));
        side.list->setItems(shown);
    }
    present();
}

void ManageGroupsPage::present()
{
    m_selectAll->setLabel(current().selection.isAllTicked() ? "取消全选" : "全选");
    // Quitting is offered only for joined groups; quit checks the tab again for itself.
    m_quit->setVisible(m_tab == joined);
    for (Side& side : m_sides) {
        // Ticks are read through isTicked, so the rows need a repaint even when the items stay the
        // same.
        side.list->viewport()->update();
        if (m_loading)
            side.status->showLoading();
        else if (side.list->items().isEmpty())
            side.status->showEmpty(&side == &m_sides[joined] ? "暂无加入的群聊" : "暂无创建的群聊", emptyPicture);
        else
            side.status->showContent();
    }
}

// Only ticked groups that the search leaves visible on the current tab are returned. The caller
// passes the toast text for an empty choice, as each action words it differently.
QStringList ManageGroupsPage::picked(const QString& nothing)
{
    QStringList ids = current().selection.tickedShown();
    if (ids.isEmpty())
        ToastUtil::show(nothing);
    return ids;
}

Task<> ManageGroupsPage::silence()
{
    // The side is fixed before the request. If the user changes tabs while it runs, the ticks
    // cleared afterwards are still those of the side that was sent.
    Side& side = current();
    const QStringList ids = picked("请先选择要免打扰的群聊");
    if (ids.isEmpty())
        co_return;
    const QString done = "已对 " + QString::number(ids.size()) + " 个群聊开启免打扰";
    if (!co_await ToastUtil::report(RelationActions::instance().silenceChats({}, ids), done, "免打扰设置失败: "))
        co_return;
    // Reached only on success; after a failure the ticks remain for another try.
    side.selection.setAll(false);
    present();
}

Task<> ManageGroupsPage::quit()
{
    if (m_tab != joined)
        co_return;
    const QStringList ids = picked("请先选择要退出的群聊");
    if (ids.isEmpty())
        co_return;
    // The ids and their count are taken before the dialog, so the question, the request and the
    // final toast speak of the same groups.
    const QString count = QString::number(ids.size());
    if (co_await ModalUtil::showConfirmDialog(this, "一键退群", "确定要退出选中的 " + count + " 个群聊吗？", "确定退群",
                                              true) != true)
        co_return;
    // Only a successful request reads the groups again, which also renews the tab counts and
    // clears the ticks on both sides.
    if (co_await ToastUtil::report(RelationActions::instance().quitGroups(ids), "已成功退出 " + count + " 个群聊",
                                   "批量退群失败: "))
        load();
}

} // namespace ondrel
