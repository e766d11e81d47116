/*
 * Moves friends into and out of one friend group over two tabs. Each change of the friends stream
 * runs `showLists`, which splits the friends into members and candidates and sets the status of
 * both lists; the groups stream feeds the title. Taps on candidates gather ids in `m_selection`,
 * which the add button sends as one batch, while the control on a member takes out that friend
 * alone. Neither action edits the lists itself: they change when the friends stream reports again.
 */
#include "features/contacts/friend_group_manage_page.h"

#include "features/contacts/friend_list.h"
#include "features/contacts/friend_rules.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_groups.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/tabs.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int membersTab = 0;
constexpr int candidatesTab = 1;

void showStatus(StatusView* status, const AsyncValue<QList<FriendEntity>>& friends, bool hasRows, const QString& empty)
{
    switch (statusOf({friends.isLoading, hasRows, friends.error})) {
    case ListStatus::Loading: return status->showLoading();
    case ListStatus::Empty: return status->showEmpty(empty, "group");
    case ListStatus::Error:
        // Both tabs read this stream, so a retry on either one reloads both.
        return status->showError("加载数据错误: " + friends.error, [] { friendsStreamProvider().invalidate(); });
    case ListStatus::Content: return status->showContent();
    }
}

} // namespace

FriendGroupManagePage::FriendGroupManagePage(qint64 groupId)
    : m_groupId(groupId),
      m_bar(new CustomAppBar({})),
      m_tabs(new Tabs({"当前成员", "添加成员"})),
      m_members(new FriendList("分组成员")),
      m_candidates(new FriendList("可添加的好友")),
      m_memberStatus(new StatusView(m_members)),
      m_candidateStatus(new StatusView(m_candidates)),
      m_add(new Button({}, [this] { submitBatchAdd(); }, {.height = 46}))
{
    // The flag belongs to the page and not to a row, so during one removal each member row shows
    // the busy control.
    m_members->controls = [this](const FriendEntity&) {
        return QList<RowControl>{m_removing ? RowControl{.kind = RowControl::Kind::busy}
                                            : RowControl{"移除", RowControl::Kind::danger, colors::danger}};
    };
    m_members->onControl = [this](const FriendEntity& row, const RowControl&) { removeMember(row.friendId); };
    m_candidates->decorate = [this](const FriendEntity& row, ContactTile& tile) {
        tile.selectable = true;
        tile.ticked = m_selection.contains(row.friendId);
    };
    m_candidates->onTap = [this](const FriendEntity& row) {
        // `removeOne` returns false when the id was not in the selection, so a single call unticks
        // a ticked friend or tells that the tick has to be added.
        if (!m_selection.removeOne(row.friendId))
            m_selection.append(row.friendId);
        showSelection();
    };

    m_addBar = new Surface({colors::page}, Column{Padding{16, 10, 16, 14}, m_add});
    QWidget* candidatePage = Column{Expanded{m_candidateStatus}, m_addBar}.toWidget();
    setAppBar(m_bar);
    setBody(Column{Row{Padding{16, 0}, m_tabs}, Gap{4}, Expanded{m_memberStatus}, Expanded{candidatePage}});
    m_tabs->current.watch(this, [this, candidatePage](int tab) {
        m_memberStatus->setVisible(tab == membersTab);
        candidatePage->setVisible(tab == candidatesTab);
    });

    friendGroupsStreamProvider().watch(
        this, [this] { m_bar->setTitle(manageTitle(friendGroupsStreamProvider().get().get(), m_groupId)); });
    friendsStreamProvider().watch(this, [this] { showLists(); });
    showSelection();
}

void FriendGroupManagePage::showLists()
{
    const AsyncValue<QList<FriendEntity>> friends = friendsStreamProvider().get();
    const GroupMembership split = membershipOf(friends.get(), m_groupId);
    m_members->setItems(split.members);
    m_candidates->setItems(split.candidates);
    showStatus(m_memberStatus, friends, !split.members.isEmpty(), "该分组下暂无成员\n滑动到右侧添加成员吧");
    showStatus(m_candidateStatus, friends, !split.candidates.isEmpty(), "暂无可添加的好友");
}

void FriendGroupManagePage::showSelection()
{
    m_add->setLabel(QString("确认添加 (%1)").arg(m_selection.size()));
    m_addBar->setVisible(!m_selection.isEmpty());
    // The ticks come from `m_selection` through `decorate` and the items stay the same, so the
    // list has to be told to repaint.
    m_candidates->viewport()->update();
}

Task<> FriendGroupManagePage::removeMember(QString friendId)
{
    m_removing = true;
    m_members->viewport()->update();
    // An empty target stands for no group, which is how a friend leaves this one. The repaints
    // before and after the wait swap the row controls to busy and back.
    co_await ToastUtil::report(FriendGroupService::instance().moveFriends({friendId}, std::nullopt), "移除成功",
                               "移除失败: ");
    m_removing = false;
    m_members->viewport()->update();
}

Task<> FriendGroupManagePage::submitBatchAdd()
{
    // Keeps a second tap from sending the same batch again while the first is still under way.
    if (m_submitting)
        co_return;
    m_submitting = true;
    m_add->setBusy(true);
    if (co_await ToastUtil::report(FriendGroupService::instance().moveFriends(m_selection, m_groupId), "添加成功",
                                   "添加失败: ")) {
        // Only a success clears the selection and turns to the members. After a failure the ticks
        // stay, so the same batch can be sent again.
        m_selection.clear();
        showSelection();
        m_tabs->current.set(membersTab);
    }
    m_submitting = false;
    m_add->setBusy(false);
}

} // namespace ondrel
