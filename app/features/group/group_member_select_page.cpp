/*
 * Lets the user tick people in a list and runs one group action on them; the mode decides the
 * source of the rows, the limit, the wording and the action. setMode() resets the page and starts
 * loadCandidates(), which fills m_candidates; present() filters those by the query, and toggle()
 * moves ids in and out of m_ticked. Ticks are kept by id apart from the rows, so searching does
 * not lose them. confirm() turns them into a request and closes the page on success.
 */
#include "features/group/group_member_select_page.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "features/group/member_list.h"
#include "services/account/account_providers.h"
#include "services/groups/group_member_actions.h"
#include "services/groups/group_settings_actions.h"
#include "services/people/people_rows.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

GroupMemberSelectPage::GroupMemberSelectPage(GroupSelectType type, const QString& groupId,
                                             std::optional<MemberPickerInput> input)
    : AppScaffold({.constrainOnDesktop = false}),
      m_mode(modeOf(type)),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_input(std::move(input)),
      m_bar(new CustomAppBar({})),
      m_unmute(linkButton(
          "解除禁言", [this] { setMode(GroupSelectType::unmuteMember); }, 14)),
      m_limitLine(new Text({}, styles::caption, {.align = Qt::AlignHCenter})),
      m_pickLine(new Text({}, styles::caption)),
      m_count(new Text({}, styles::caption)),
      m_search(new SearchBarWidget("搜索")),
      m_list(new CandidateList("可选成员")),
      m_status(new StatusView(m_list)),
      m_confirm(new Button("确定", [this] { confirm(); }, {.height = 46}))
{
    m_bar->addAction(m_unmute);
    setAppBar(m_bar);
    setBody(Column{m_limitLine, Row{Padding{16, 6, 16, 4}, Expanded{m_search}},
                   Row{Padding{20, 6, 20, 6}, Expanded{m_pickLine}, m_count}, Expanded{m_status},
                   Row{Padding{16, 10, 16, 14}, Expanded{m_confirm}}});

    m_search->changed.listen(this, [this](const QString& text) {
        m_query = queryOf(text);
        present();
    });
    // The list asks m_ticked through this callback, so a change of ticks needs a repaint and not
    // new items.
    m_list->isTicked = [this](const Candidate& row) { return m_ticked.contains(row.id); };
    m_list->onToggle = [this](const Candidate& row) { toggle(row); };
    setMode(type);
}

void GroupMemberSelectPage::setMode(GroupSelectType type)
{
    // "解除禁言" turns this picker into the unmute picker, so that its result still reaches the opener.
    m_mode = modeOf(type);
    // Ticks must not be carried from one mode into another: a member ticked for muting would
    // otherwise be sent to unmute.
    m_ticked.clear();
    m_candidates.clear();
    m_bar->setTitle(m_mode.title);
    // Only the mute picker offers the link, so the switch goes one way.
    m_unmute->setVisible(type == GroupSelectType::muteMember);
    m_limitLine->setText(m_mode.limitLine());
    m_pickLine->setText(m_mode.pickLine());
    loadCandidates();
}

// Tries three sources in turn: what the opener handed over, the store, then a fetch followed by a
// second read of the store. An empty list from the opener counts as not given, which is how the
// members page signals that it holds only a part.
Task<QList<GroupMemberEntity>> GroupMemberSelectPage::sourceMembers()
{
    if (m_input && !m_input->members.isEmpty())
        co_return m_input->members;
    const QString me = currentUserId();
    if (m_groupId.isEmpty() || me.isEmpty())
        co_return {};
    QList<GroupMemberEntity> rows = co_await orElse(store::getGroupMembersInChunks(me, m_groupId));
    // An invite goes on without the fetch, as its rows come from the friends and the members are
    // only a second input to friendCandidates().
    if (rows.isEmpty() && m_mode.type != GroupSelectType::inviteMember) {
        co_await succeeds(GroupSettingsActions::instance().replaceMembers(m_groupId));
        rows = co_await orElse(db().read(store::getGroupMembers, me, m_groupId));
    }
    co_return rows;
}

Task<> GroupMemberSelectPage::loadCandidates()
{
    // setMode() can begin a load while an earlier one is still waiting, so every load passes
    // through the scope's restart before it touches m_loading or the rows.
    co_await m_load.restart();
    m_loading = true;
    present();
    const QString me = currentUserId();
    const QList<GroupMemberEntity> members = co_await sourceMembers();
    if (m_mode.picksFriends()) {
        const QList<FriendEntity> friends =
            me.isEmpty() ? QList<FriendEntity>() : co_await orElse(db().read(store::getAllFriends, me));
        m_candidates = friendCandidates(friends, members);
    } else {
        // The owner comes from the opener's group object if that names one, else from the stored
        // summary. With neither, the candidates are built with an empty owner id.
        QString ownerId = m_input ? ownerIdOf(m_input->group) : QString();
        if (ownerId.isEmpty() && !m_groupId.isEmpty() && !me.isEmpty())
            if (const auto summary = co_await orElse(db().read(store::getGroupSummary, me, m_groupId)))
                ownerId = summary->ownerId;
        m_candidates = memberCandidates(m_mode.type, members, ownerId, me);
    }
    m_loading = false;
    present();
}

void GroupMemberSelectPage::present()
{
    QList<Candidate> shown;
    for (const Candidate& row : m_candidates)
        if (matches(row.person, m_query))
            shown.append(row);
    m_list->setItems(shown);
    m_list->viewport()->update();
    // Loading is tested first, so that a list which is empty because nothing has arrived yet is
    // not reported as having no matches.
    if (m_loading)
        m_status->showLoading();
    else if (shown.isEmpty())
        m_status->showEmpty("暂无符合条件的成员", "assets/images/default/data_empity.png");
    else
        m_status->showContent();
    presentCount();
}

void GroupMemberSelectPage::presentCount()
{
    // With 3 ticks and a limit of 10, the line ends in 3/10 and the button shows the same in
    // brackets. The colour turns at 10, when the limit is reached, not beyond it.
    const int count = int(m_ticked.size());
    const QString limit = QString::number(m_mode.limit);
    m_count->setText("已选择: " + QString::number(count) + "/" + limit);
    m_count->setTextStyle(styles::caption.in(count >= m_mode.limit ? colors::danger : colors::secondaryText));
    m_confirm->setLabel(count == 0 ? "确定" : "确定 (" + QString::number(count) + "/" + limit + ")");
    m_confirm->setBusy(m_submitting);
}

void GroupMemberSelectPage::toggle(const Candidate& row)
{
    // remove() returns true when the id was ticked, so a tap on a ticked row unticks it and skips
    // the limit check; even a full selection can be reduced.
    if (!m_ticked.remove(row.id)) {
        if (m_ticked.size() >= m_mode.limit)
            return ToastUtil::show(m_mode.overLimit());
        m_ticked.insert(row.id);
    }
    m_list->viewport()->update();
    presentCount();
}

Task<> GroupMemberSelectPage::confirm()
{
    if (m_submitting)
        co_return;
    if (m_ticked.isEmpty())
        co_return ToastUtil::show("请选择要操作的成员");
    if (m_ticked.size() > m_mode.limit)
        co_return ToastUtil::show(m_mode.overLimit());
    // In the order of the list, so that the request does not depend on a hash.
    QStringList ids;
    // Goes through all candidates and not just those shown, so ticks hidden by the search count
    // too. Disabled rows are left out, and the success message uses the number of ids sent.
    for (const Candidate& row : m_candidates)
        if (m_ticked.contains(row.id) && !row.disabled)
            ids.append(row.id);
    // Set before the wait, so that a second press during the request returns at the top. It is
    // cleared after a failure as well, with the ticks intact, so the user can press again.
    m_submitting = true;
    presentCount();
    const bool done = co_await ToastUtil::report(act(ids), m_mode.done(int(ids.size())), "操作失败: ");
    m_submitting = false;
    presentCount();
    if (done)
        ResponsiveUtil::pop(this, true);
}

// This is no coroutine itself: it hands on the Task of the chosen action, which confirm() gives to
// report(). Muting and unmuting are one call told apart by its flag.
Task<> GroupMemberSelectPage::act(QStringList ids)
{
    GroupMemberActions& actions = GroupMemberActions::instance();
    switch (m_mode.type) {
    case GroupSelectType::addAdmin: return actions.addManagers(m_groupId, ids);
    case GroupSelectType::inviteMember: return actions.invite(m_groupId, ids);
    case GroupSelectType::removeMember: return actions.remove(m_groupId, ids);
    case GroupSelectType::muteMember: return actions.setMuted(m_groupId, ids, true);
    case GroupSelectType::unmuteMember: return actions.setMuted(m_groupId, ids, false);
    }
    return actions.addManagers(m_groupId, ids);
}

} // namespace ondrel
