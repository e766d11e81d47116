/*
 * Shows a group's owner and managers in two lists, drawn from one set of members. load() fills
 * m_members and m_ownerId from the local database or the server, and present() splits them into
 * the lists. Opening the page prefers the stored members, so that it can show something quickly.
 * After a manager is removed or added, load(true) goes past them to the server.
 */
#include "features/group/group_admins_page.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "features/group/group_member_select_page.h"
#include "features/group/member_list.h"
#include "services/account/account_providers.h"
#include "services/groups/group_member_actions.h"
#include "services/groups/group_settings_actions.h"
#include "services/people/group_directory.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

QWidget* header(Text* text)
{
    return Row{Padding{20, 14, 20, 6}, text}.toWidget();
}

} // namespace

GroupAdminsPage::GroupAdminsPage(const QString& groupId)
    : AppScaffold({.constrainOnDesktop = false}),
      m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_owner(new MemberList("群主")),
      m_admins(new MemberList("管理员")),
      m_adminsHeader(new Text("管理员 (0)", styles::caption)),
      m_noAdmins(new Text("暂无管理员", styles::secondary, {.align = Qt::AlignHCenter})),
      m_status(nullptr)
{
    m_noAdmins->setContentsMargins(0, 16, 0, 16);
    m_admins->actionOf = [](const GroupMemberEntity&) { return MemberAction::remove; };
    m_admins->onAction = [this](const GroupMemberEntity& row) { removeAdmin(row); };
    // The owner's list holds a single row, so it gets the height of one tile and leaves the rest
    // to the managers.
    m_owner->setFixedHeight(ContactTile{.name = "群主"}.height());
    auto* add = new SettingListTile("添加管理员", [this] { addAdmins(); },
                                    {.leading = new Icon("add_circle_outline", 22, colors::primary)});
    m_status =
        new StatusView(Column{header(new Text("群主", styles::caption)), m_owner, header(m_adminsHeader), m_noAdmins,
                              Expanded{m_admins}, Row{Padding{0, 8, 0, 16}, Expanded{new SettingGroupCard({add})}}}
                           .toWidget());
    setAppBar(new CustomAppBar("群管理员"));
    setBody(m_status);
    load(false);
}

// With `fromServer` false, stored members are enough to show the page. With true, or with nothing
// stored, the members are fetched anew.
Task<> GroupAdminsPage::load(bool fromServer)
{
    co_await m_load.restart();
    if (m_groupId.isEmpty()) {
        m_loading = false;
        co_return present();
    }
    const QString me = currentUserId();
    if (!me.isEmpty() && !fromServer) {
        const auto summary = co_await orElse(db().read(store::getGroupSummary, me, m_groupId));
        const QList<GroupMemberEntity> stored = co_await orElse(db().read(store::getGroupMembers, me, m_groupId));
        // An empty result counts as nothing stored, and the load goes on to the server.
        if (!stored.isEmpty()) {
            m_ownerId = summary ? summary->ownerId : QString();
            m_members = stored;
            m_loading = false;
            present();
            // The lists are on screen already. This refresh serves m_group, which addAdmins()
            // hands to the picker; the owner and the members stay as they were stored.
            if (const Json group = co_await groups().refresh(m_groupId); group.isObject())
                m_group = group;
            co_return;
        }
    }
    // The loading view is for an empty page. A reload after a change leaves the old lists in sight
    // until the new ones come.
    if (m_members.isEmpty()) {
        m_loading = true;
        present();
    }
    const Json group = co_await groups().refresh(m_groupId);
    if (group.isObject()) {
        m_group = group;
        m_ownerId = ownerIdOf(group);
    } else if (const QString refusal = groups().failureOf(m_groupId); !refusal.isEmpty()) {
        ToastUtil::show(refusal);
    }
    // Without the group the administrators are still listed, only without their owner.
    try {
        // The order matters: the members are replaced first and then read back from the database,
        // so the page shows the stored rows.
        co_await GroupSettingsActions::instance().replaceMembers(m_groupId);
        m_members = co_await db().read(store::getGroupMembers, me, m_groupId);
    } catch (const std::exception& error) {
        // The lists keep what they showed.
        debugLog("[GroupAdminsPage] %1", errorText(error));
    }
    m_loading = false;
    present();
}

void GroupAdminsPage::present()
{
    QList<GroupMemberEntity> owner, admins;
    for (const GroupMemberEntity& member : m_members) {
        // The owner is tested first, so an owner who is also flagged as manager stands in one
        // list, not in both. The check for an empty id keeps a member without an id from passing
        // as the owner.
        if (!m_ownerId.isEmpty() && member.memberUserId == m_ownerId)
            owner.append(member);
        else if (member.isManager)
            admins.append(member);
    }
    // When the owner is unknown or not among the members, a row named "群主" takes the place, so
    // that the section is not blank.
    if (owner.isEmpty())
        owner.append({.memberUserId = m_ownerId, .showNickName = "群主"});
    m_owner->ownerId = m_admins->ownerId = m_ownerId;
    m_owner->setItems(owner);
    m_admins->setItems(admins);
    m_adminsHeader->setText("管理员 (" + QString::number(admins.size()) + ")");
    m_noAdmins->setVisible(admins.isEmpty());
    m_admins->setVisible(!admins.isEmpty());
    if (m_loading)
        m_status->showLoading();
    else
        m_status->showContent();
}

// The row is taken by value, because the task outlives the tap that handed it over.
Task<> GroupAdminsPage::removeAdmin(GroupMemberEntity row)
{
    if (m_groupId.isEmpty() || row.memberUserId.isEmpty())
        co_return;
    if (co_await ToastUtil::report(GroupMemberActions::instance().removeManager(m_groupId, row.memberUserId),
                                   "已成功移除管理员", "移除管理员失败: "))
        load(true);
}

Task<> GroupAdminsPage::addAdmins()
{
    // The picker gets the group and the members already held here, and its result is awaited.
    const Payload result = co_await ResponsiveUtil::push(
        this, Path("/group_member_select").with("type", "addAdmin").with("groupId", m_groupId),
        MemberPickerInput{m_group, m_members});
    // Anything but true, such as a picker closed without a choice, leaves the lists alone.
    if (result.json().isTrue())
        load(true);
}

} // namespace ondrel
