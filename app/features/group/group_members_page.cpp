/*
 * Shows a group's members from the quickest source at hand and then replaces them with better
 * ones: memory in the constructor, the first stored screen, the whole stored list and last the
 * server's. load() runs the stages after memory and is started again by the refresh header, a
 * changed nickname, a successful picker or a fresh avatar. take() accepts a whole sorted list and
 * remembers it for the account. present() derives title, rows and status from the fields, among
 * them flags for a partial list and for the two kinds of loading.
 */
#include "features/group/group_members_page.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "features/group/group_member_select_page.h"
#include "features/group/group_settings.h"
#include "features/group/member_list.h"
#include "services/account/account_memory.h"
#include "services/api/group_api_service.h"
#include "services/groups/group_member_actions.h"
#include "services/groups/group_settings_actions.h"
#include "services/people/group_directory.h"
#include "services/people/group_members.h"
#include "services/people/member_order.h"
#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

namespace ondrel {

namespace {

// Both the size of the first screen and the step by which showMore() lengthens the list.
constexpr int pageRows = 50;
// Distance from the end of the scroll bar at which showMore() adds rows: with a maximum of 1000 it
// begins at a value of 800.
constexpr int nearEnd = 200;

// Filled by take() alone, so what the constructor finds here is a whole list that was sorted
// before it was stored.
AccountMemory<QList<GroupMemberEntity>>& rowsMemory()
{
    return memoryOf<struct MembersPageRows, QList<GroupMemberEntity>>();
}

AccountMemory<Json>& groupMemory()
{
    return memoryOf<struct MembersPageGroup, Json>();
}

/// Sorting 10,000 rows by text takes long enough to drop frames.
Task<QList<GroupMemberEntity>> sorted(QList<GroupMemberEntity> rows, QString ownerId)
{
    // The rows are moved into the job, and mutable lets it sort its own list, so the UI thread
    // shares no rows with the background.
    return runInBackground([rows = std::move(rows), ownerId]() mutable {
        sortMembers(rows, ownerId);
        return rows;
    });
}

struct StoredHead {
    std::optional<GroupSummaryEntity> summary;
    /// The first screen's members, in no order.
    QList<GroupMemberEntity> members;
};

// An unknown count stays distinct from a count of zero, so that present() can leave the number out
// of the title.
std::optional<qint64> knownCount(const QString& groupId)
{
    const auto& counts = GroupApiService::groupMemberCountCache();
    const auto known = counts.constFind(groupId);
    return known == counts.cend() ? std::nullopt : std::optional<qint64>(*known);
}

/// One job, for the first frame.
StoredHead readHead(Db& db, const QString& owner, const QString& groupId, bool withMembers)
{
    StoredHead head{store::getGroupSummary(db, owner, groupId)};
    // The members are skipped when the page already has rows. The owner's id goes into the query,
    // or an empty one when no summary is stored.
    if (withMembers) {
        head.members =
            store::getGroupMembersHead(db, owner, groupId, head.summary ? head.summary->ownerId : "", pageRows);
    }
    return head;
}

} // namespace

GroupMembersPage::GroupMembersPage(const QString& groupId)
    : AppScaffold({.constrainOnDesktop = false}),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_bar(new CustomAppBar("群聊成员 (0)")),
      m_more(new IconButton(
          "more_horiz", "群成员管理", [this] { showActions(); }, 22, colors::text)),
      m_search(new SearchBarWidget("搜索成员名字")),
      m_list(new MemberList("群聊成员")),
      m_status(new StatusView(m_list))
{
    m_bar->addAction(m_more);
    setAppBar(m_bar);
    auto* refresher = (new AppRefreshIndicator(m_list, m_status))->ballPulseHeader([this] { return load(); });
    setBody(Column{Row{Padding{16, 4, 16, 8}, Expanded{m_search}}, Expanded{refresher}});

    m_search->changed.listen(this, [this](const QString& text) {
        m_query = queryOf(text);
        present();
    });
    m_list->actionOf = [this](const GroupMemberEntity&) {
        return viewer().leads() ? MemberAction::edit : MemberAction::none;
    };
    m_list->onTap = [this](const GroupMemberEntity& row) { openMember(row); };
    m_list->onAction = [this](const GroupMemberEntity& row) { editNickname(row); };
    m_list->onLongPress = [this](const GroupMemberEntity& row, QPoint place) { copyName(row, place); };
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showMore(); });
    // rangeChanged is needed beside valueChanged: when the rows do not fill the view, nothing can
    // be scrolled and the value never moves. Rows added by showMore() change the range and so call
    // it again, until the end lies more than 200 away or the rows run out.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showMore(); });

    // Memory first: this page's own, else what the chat knows of the members.
    if (const auto* rows = rowsMemory().find(m_groupId); rows && !rows->isEmpty()) {
        m_rows = *rows;
        m_group = groupMemory().value(m_groupId);
        m_ownerId = ownerIdOf(m_group);
        m_localLoading = false;
    } else if (const GroupMemberMap known = members().peek(m_groupId); !known.isEmpty()) {
        // firstMembers() takes the owner to make up the first screen, so without a known owner
        // these rows are left alone and the page waits for load().
        if (const QString owner = groups().peek(m_groupId).ownerId; !owner.isEmpty()) {
            // The first screen at once; the whole list is sorted off the UI thread as it loads.
            m_rows = firstMembers(known.values(), owner, pageRows);
            m_partial = true;
            m_ownerId = owner;
            m_localLoading = false;
        }
    }
    present();
    load();
}

// Worked out afresh from the rows, the owner, the account and the group object, so it follows a
// change in each of them and there is no stored role to keep in step.
MemberViewer GroupMembersPage::viewer() const
{
    return viewerOf(m_rows, m_ownerId, currentUserId(), m_group);
}

// Works in steps, each drawing over the one before: the first stored screen if the page is empty,
// the whole stored list, then the server's. The steps wait for one another, which keeps stored
// rows from covering the server's within one run.
Task<> GroupMembersPage::load()
{
    co_await m_load.restart();
    const QString me = currentUserId();
    // Taken before the reads, so that rows which arrive after a change of account are still filed
    // under the account they were read for.
    const QString account = rowsMemory().account();
    if (me.isEmpty() || m_groupId.isEmpty()) {
        m_localLoading = false;
        present();
        co_return;
    }
    // The whole list is read in pauses, for a long second in a large group: the first screen comes before it.
    const StoredHead stored = co_await orElse(db().read(readHead, me, m_groupId, m_rows.isEmpty()));
    const std::optional<GroupSummaryEntity>& summary = stored.summary;
    const QString storedOwner = summary ? summary->ownerId : QString();
    if (m_rows.isEmpty()) {
        if (const QList<GroupMemberEntity>& head = stored.members; !head.isEmpty()) {
            m_partial = true;
            m_rows = head;
            // The stored head comes unordered but is only one screen long, so it is sorted right
            // here and not in the background.
            sortMembers(m_rows, storedOwner);
            m_ownerId = storedOwner;
            m_localLoading = false;
            present();
        }
    }
    // An ordinary member of a group that hides its members sees none of them until the server has said whether it
    // still does.
    const auto hidden = [&](const QList<GroupMemberEntity>& members) {
        return summary && summary->isForbidViewMembers &&
               !viewerOf(members, m_ownerId.isEmpty() ? storedOwner : m_ownerId, me, m_group).leads();
    };
    if (hidden(m_rows)) {
        // These rows may come from memory or from the stored head. Setting m_localLoading along
        // with the clearing keeps the page blank instead of reporting that there are no members.
        m_rows.clear();
        m_partial = false;
        m_localLoading = true;
        present();
    }
    QList<GroupMemberEntity> rows = co_await orElse(store::getGroupMembersInChunks(me, m_groupId));
    // Until the server speaks, the stored row says whether members may invite.
    if (summary && !m_group.isObject())
        m_group = QJsonObject{{"ownerId", storedOwner}, {"isAllowInvite", summary->isAllowInvite}};
    // Asked again with the whole list, because viewerOf() judges by the rows it is given and a
    // first screen need not contain the viewer's own. If the rule still hides them, the rows stay
    // undrawn and it is left to the server step to show them.
    if (!rows.isEmpty() && hidden(rows)) {
        m_serverLoading = true;
    } else if (!rows.isEmpty()) {
        if (m_ownerId.isEmpty())
            m_ownerId = storedOwner;
        take(co_await sorted(rows, m_ownerId), account);
    } else {
        // Nothing came from the store, so from here on the page counts as waiting for the server.
        m_localLoading = false;
        m_serverLoading = true;
        present();
    }

    QString failure;
    m_failure.clear();
    // A failed sync is kept as text and does not end the load: rows then still holds the stored
    // list, and the group and its viewing rule are asked for all the same.
    try {
        // The changes since the stored version, or the whole list when none is stored.
        co_await members().sync(m_groupId);
        rows = members().peek(m_groupId).values();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    const Json group = co_await groups().refresh(m_groupId);
    // If the refresh brings no object, m_group keeps its earlier value, and the owner falls back
    // to the one already known, then to the stored one.
    if (group.isObject()) {
        m_group = group;
        groupMemory().put(account, m_groupId, group);
    }
    m_ownerId = ownerIdOf(group, m_ownerId.isEmpty() ? storedOwner : m_ownerId);
    m_serverLoading = false;
    // The server's word on the rule, else the stored one: a stored row may be older than the rule.
    const bool forbids =
        group.isObject() ? parseBool(group["isForbidViewMembers"]) : summary && summary->isForbidViewMembers;
    // Decided before take(), so that the rows just synced reach neither the screen nor the memory
    // when the viewer may not see them.
    if (forbids && !viewerOf(rows, m_ownerId, me, m_group).leads()) {
        refusesViewer(true);
        co_return;
    }
    // A successful sync is taken even when empty, which clears the page; after a failure only
    // stored rows are worth taking. A failure with no rows skips this and leaves the page to the
    // error below.
    if (failure.isEmpty() || !rows.isEmpty())
        take(co_await sorted(rows, m_ownerId), account);
    if (!failure.isEmpty() && m_rows.isEmpty()) {
        m_failure = "加载群成员失败: " + failure;
        ToastUtil::show(m_failure);
    }
    // Where take() ran it has already drawn; after a failure without rows, this is the call that
    // shows the error.
    present();
}

void GroupMembersPage::take(QList<GroupMemberEntity> rows, const QString& account)
{
    m_partial = false;
    // Filed before the move on the next line, which leaves rows without its content.
    rowsMemory().put(account, m_groupId, rows);
    m_rows = std::move(rows);
    m_localLoading = false;
    present();
}

bool GroupMembersPage::refusesViewer(bool forbidsViewing)
{
    // m_closing makes the toast and the pop happen once, even if several loads find the viewer
    // refused; later calls return true without repeating them.
    if (!forbidsViewing || viewer().leads() || m_closing)
        return m_closing;
    m_closing = true;
    ToastUtil::show("群管理员已禁止查看群成员列表");
    ResponsiveUtil::pop(this);
    return true;
}

void GroupMembersPage::present()
{
    QList<GroupMemberEntity> shown;
    int matching = 0;
    for (const GroupMemberEntity& row : m_rows) {
        if (!matches(row, m_query))
            continue;
        // Counting goes on after the bound is reached: with m_shown at 50 and 120 matches, 50 rows
        // are listed while a search title still says 120.
        if (++matching <= m_shown)
            shown.append(row);
    }
    // While the list is not whole, the last count the server gave, else none rather than a wrong one.
    std::optional<qint64> count = m_rows.size();
    if (m_partial || (m_rows.isEmpty() && (m_localLoading || m_serverLoading)))
        count = knownCount(m_groupId);
    if (!m_query.isEmpty())
        m_bar->setTitle("搜索成员 (" + QString::number(matching) + ")");
    else
        m_bar->setTitle(count ? "群聊成员 (" + QString::number(*count) + ")" : QString("群聊成员"));
    m_list->ownerId = m_ownerId;
    m_list->setItems(shown);
    m_list->viewport()->update();
    // The menu waits for both loads, since what the viewer may do is worked out from rows and a
    // group object that can still change.
    m_more->setVisible(!m_localLoading && !m_serverLoading && viewer().hasActions());

    // Blank until memory or the store has spoken; a failure shows only while no rows do.
    switch (statusOf({m_serverLoading, m_localLoading || !shown.isEmpty(), m_rows.isEmpty() ? m_failure : ""})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty: return m_status->showEmpty("未找到相关成员", "assets/images/default/data_empity.png");
    case ListStatus::Error: return m_status->showError(m_failure, [this] { load(); });
    case ListStatus::Content: return m_status->showContent();
    }
}

void GroupMembersPage::showMore()
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    // Stops in three cases: the end is still far, the bound already covers every row, or the list
    // holds fewer items than m_shown, which means the matches have run out and a higher bound
    // would add none.
    if (bar->value() < bar->maximum() - nearEnd || m_shown >= m_rows.size() || m_list->items().size() < m_shown)
        return;
    // With 120 rows, a bound of 50 becomes 100 and then 120.
    m_shown = std::min(int(m_rows.size()), m_shown + pageRows);
    present();
}

Task<> GroupMembersPage::openMember(GroupMemberEntity row)
{
    const QString me = currentUserId();
    const MemberViewer who = viewer();
    const PreviewViewer asked{.me = me, .ownerId = m_ownerId, .leads = who.leads()};
    // The group's add-friend rule is asked only when it decides: the stored row, else the server.
    MemberTap tap = memberTapOf(row, asked, true);
    // The call above assumed that adding friends is forbidden, so an answer other than avatarOnly
    // needs no look at the rule. Otherwise the tap is judged again with the real setting; forbids
    // has a value by then, as the server's answer fills it when no stored summary does.
    if (tap == MemberTap::avatarOnly) {
        std::optional<bool> forbids;
        if (!me.isEmpty())
            if (const auto summary = co_await orElse(db().read(store::getGroupSummary, me, m_groupId)))
                forbids = summary->isForbidAddFriend;
        if (!forbids)
            forbids = parseBool((co_await groups().refresh(m_groupId))["isForbidAddFriend"]);
        tap = memberTapOf(row, asked, *forbids);
    }
    if (tap == MemberTap::avatarOnly)
        co_return co_await showAvatarOnly(row);
    Path profile = Path("/user_profile").with("id", row.memberUserId);
    if (tap == MemberTap::ownProfile)
        profile = profile.with("isSelf", "true");
    co_await ResponsiveUtil::push(this, profile.with("source", 2));
    refreshAfterProfile(row.memberUserId);
}

Task<> GroupMembersPage::showAvatarOnly(GroupMemberEntity row)
{
    ToastUtil::show("群管理员已禁止普通成员互相添加好友");
    QString picture = viewableAvatar(row.headImage, row.memberUserId);
    QString fresh;
    try {
        fresh = co_await GroupSettingsActions::instance().lookUpAvatar(row.memberUserId);
    } catch (const std::exception&) {
        // The lookup has toasted the server's word, and nothing more is shown.
        co_return;
    }
    // A fresh picture takes the place of the row's own, and load() is started without waiting, so
    // that the viewer opens at once. An empty answer keeps the row's picture.
    if (!fresh.isEmpty()) {
        picture = viewableAvatar(fresh, row.memberUserId);
        load();
    }
    ResponsiveUtil::push(this, Path("/photo_viewer").with("url", picture).with("canSave", "false"));
}

Task<> GroupMembersPage::refreshAfterProfile(QString memberId)
{
    GroupSettingsActions& actions = GroupSettingsActions::instance();
    const QString avatar = co_await orElse(actions.lookUpAvatar(memberId));
    if (avatar.isEmpty())
        co_return;
    // The stored list is replaced before load(), which reads the store before it asks the server;
    // in the other order it could first draw the old avatar again. load() follows even if the
    // replacement failed.
    co_await succeeds(actions.replaceMembers(m_groupId));
    load();
}

Task<> GroupMembersPage::editNickname(GroupMemberEntity row)
{
    const auto typed =
        co_await ModalUtil::showInputDialog(this, "修改群内昵称", "请输入新的群内昵称", 20, memberName(row));
    // A dialog closed without an answer and an empty name both leave the nickname as it is.
    if (!typed || typed->isEmpty())
        co_return;
    if (co_await ToastUtil::report(GroupMemberActions::instance().setNickname(m_groupId, row.memberUserId, *typed),
                                   "修改成功", "修改失败: "))
        load();
}

void GroupMembersPage::showActions()
{
    // Read once, so that all entries rest on the same rights. Inviting needs mayInvite and a
    // viewer who has not quit, while the other three entries need leads().
    const MemberViewer who = viewer();
    QList<MenuItem> items;
    if (!who.isQuit && who.mayInvite)
        items.append({"邀请新成员", "person_add", [this] { openPicker(GroupSelectType::inviteMember); }});
    if (who.leads()) {
        items.append({"移除群成员", "person_remove", [this] { openPicker(GroupSelectType::removeMember); }});
        items.append({"禁言成员", "volume_off", [this] { openPicker(GroupSelectType::muteMember); }});
        items.append({"解除成员禁言", "volume_up", [this] { openPicker(GroupSelectType::unmuteMember); }});
    }
    showActionSheet(this, items, "群成员管理");
}

Task<> GroupMembersPage::openPicker(GroupSelectType type)
{
    const Payload result = co_await ResponsiveUtil::push(
        this, Path("/group_member_select").with("type", nameOf(type)).with("groupId", m_groupId),
        // A first screen is not the group: the picker then reads the whole list itself.
        MemberPickerInput{m_group, m_partial ? QList<GroupMemberEntity>() : m_rows});
    // True comes from a picker whose action succeeded; backing out leaves the list as it stands.
    if (result.json().isTrue())
        load();
}

void GroupMembersPage::copyName(const GroupMemberEntity& row, QPoint place)
{
    // The name is copied out because the menu entry runs later, when the row behind the reference
    // may have been replaced by a load.
    const QString name = memberName(row);
    showMenu(m_list->viewport(), place, {{"复制", "content_copy", [name] {
                                              QGuiApplication::clipboard()->setText(name);
                                              ToastUtil::show("已复制");
                                          }}});
}

} // namespace ondrel
