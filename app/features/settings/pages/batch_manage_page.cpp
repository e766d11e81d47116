/*
 * Shows conversations, friends or groups in one list and applies the current tab's bulk action to
 * the ticked rows. A store update or a change of tab leads to present, which reads the tab's
 * provider and passes its value to show; that builds the rows, gives their ids to the selection
 * and picks the loading, empty, error or content view. submit takes the ticked keys, has act
 * choose the request by tab, and clears the ticks after success. All tabs share one selection, so
 * its keys have meaning only together with m_tab.
 */
#include "features/settings/pages/batch_manage_page.h"

#include "features/settings/pages/batch_manage_rules.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/relation_actions.h"
#include "services/message/message_providers.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/kit/tabs.h"
#include "shared/kit/text.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

} // namespace

BatchManagePage::BatchManagePage()
    : m_tabs(new Tabs({"会话免打扰", "删除好友", "退出群聊"})),
      m_list(new BulkTileList("可选项")),
      m_status(new StatusView(m_list)),
      m_count(new Text({}, styles::secondary)),
      m_submit(new Button("批量免打扰", [this] { submit(); }, {.kind = ButtonKind::Tonal, .height = 40}))
{
    setAppBar(new CustomAppBar("批量管理"));
    m_submit->setMinimumWidth(120);
    setBody(Column{Row{Padding{8, 0}, m_tabs}, Expanded{m_status},
                   Row{Padding{16, 10, 16, 14}, Spacing{12}, Expanded{m_count}, m_submit}});

    m_list->isTicked = [this](const QString& id) { return m_selection.isTicked(id); };
    m_list->onToggle = [this](const QString& key) {
        m_selection.toggle(key);
        present();
    };
    m_tabs->current.listen(this, [this](int tab) {
        // The cast relies on the tab titles standing in the same order as the Tab enum.
        m_tab = Tab(tab);
        m_submit->setLabel(m_tab == sessions ? "批量免打扰" : "批量删除");
        // The ticks must go with the tab: a friend's id that stayed ticked could otherwise be sent
        // as a group to quit.
        m_selection.reset({});
        m_list->scrollToRow(0);
        present();
    });
    // Only the current tab's list is rebuilt, since a conversation changes with every message.
    const auto follow = [this](Tab tab) {
        // An update for a hidden tab can be ignored, because present reads the provider's current
        // value when that tab is opened.
        return [this, tab] {
            if (m_tab == tab)
                present();
        };
    };
    sessionsStreamProvider().listen(this, follow(sessions));
    friendsStreamProvider().listen(this, follow(friends));
    groupSummariesStreamProvider().listen(this, follow(groups));
    present();
}

void BatchManagePage::present()
{
    switch (m_tab) {
    case sessions: show(sessionsStreamProvider().get(), sessionRow, "暂无会话", sessionsStreamProvider()); break;
    case friends: show(friendsStreamProvider().get(), friendRow, "暂无好友", friendsStreamProvider()); break;
    case groups:
        show(groupSummariesStreamProvider().get(), groupRow, "暂无群聊", groupSummariesStreamProvider());
        break;
    }
    // Counted after show, which has just given the selection the ids of the current rows; counted
    // earlier, it would reflect the previous ones.
    m_count->setText("已选 " + QString::number(m_selection.tickedShown().size()) + " 项");
    m_list->viewport()->update();
}

// One body serves the three entity types; rowOf supplies the key and tile of a row. It runs on
// every refresh, so it passes ids through the selection's show and not reset, which would clear
// the ticks.
template <class Entity>
void BatchManagePage::show(const AsyncValue<QList<Entity>>& value, BulkRow (*rowOf)(const Entity&),
                           const QString& emptyText, StoreProvider<QList<Entity>>& provider)
{
    QList<BulkRow> rows;
    for (const Entity& entity : value.get())
        rows.append(rowOf(entity));
    m_selection.show(idsOf(rows));
    m_list->setItems(rows);
    switch (statusOf({value.isLoading, !rows.isEmpty(), value.error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty: return m_status->showEmpty(emptyText, emptyPicture);
    case ListStatus::Error:
        // The retry holds the provider by reference, so whatever is passed in must outlive the
        // error view.
        return m_status->showError("加载失败: " + value.error, [&provider] { provider.invalidate(); });
    case ListStatus::Content: return m_status->showContent();
    }
}

Task<> BatchManagePage::submit()
{
    const QStringList keys = m_selection.tickedShown();
    if (keys.isEmpty())
        co_return ToastUtil::show("请先选择项");
    // Indexed by m_tab, so the texts must keep the order of the Tab enum.
    static const char* const done[] = {"已批量设置免打扰", "已批量删除好友", "已批量退出群聊"};
    // act is a plain function, not a coroutine, so it reads m_tab before this one suspends. The
    // request and its success text therefore belong to the same tab, even if the user switches
    // while it runs.
    if (!co_await ToastUtil::report(act(keys), done[m_tab], "操作失败: "))
        co_return;
    // Reached only after success. The reset empties the selection, and present then fills it with
    // the rows' ids again.
    m_selection.reset({});
    present();
}

Task<> BatchManagePage::act(const QStringList& keys) const
{
    RelationActions& actions = RelationActions::instance();
    switch (m_tab) {
    case sessions: {
        const DndTargets targets = dndTargetsOf(keys);
        return actions.silenceChatsByText(targets.friendIds, targets.groupIds);
    }
    case friends: return actions.deleteFriendsOnServer(keys);
    case groups: break;
    }
    // Groups leave the switch to end here, which also gives the function a return on every path.
    return actions.quitGroupsOnServer(keys);
}

} // namespace ondrel
