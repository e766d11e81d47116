/*
 * Builds a page of switches from the table that groupRuleSwitches() gives, and keeps them in step
 * with the server. A row number means the same rule in that table, in m_on and in m_tiles, so the
 * order of the three must agree. The switches start with the values for an absent group; load()
 * then sets them from the server's group, and change() sends a single rule.
 */
#include "features/group/group_admin_page.h"

#include "core/common/session_id_util.h"
#include "features/group/group_rules.h"
#include "services/groups/group_member_actions.h"
#include "services/people/group_directory.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

QWidget* header(const QString& title)
{
    return Row{Padding{20, 14, 20, 6}, new Text(title, styles::caption)}.toWidget();
}

QWidget* card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {16, 0}, true, 16);
}

} // namespace

GroupAdminPage::GroupAdminPage(const QString& groupId) : m_groupId(SessionIdUtil::bareGroupId(groupId))
{
    const auto rules = groupRuleSwitches();
    const Json none;
    Column list{Padding{0, 4, 0, 32}};
    QWidgetList section;
    // Puts the rows gathered so far into one card and empties the gathering list. It does nothing
    // while there are no rows, as before the first section.
    const auto close = [&] {
        if (!section.isEmpty())
            list.add(card(std::exchange(section, {})));
    };
    for (int row = 0; row < int(rules.size()); ++row) {
        const GroupRuleSwitch& rule = rules[row];
        if (!rule.section.isEmpty()) {
            // A rule with a section title starts a new card. With titles at rows 0 and 3, rows 0
            // to 2 share the first card, which is closed when row 3 comes.
            close();
            list.add(header(rule.section));
        }
        // The way to the administrators stands in a card of its own, under the first title and
        // above the first switches.
        if (row == 0)
            list.add(card({new SettingListTile("添加管理员", [this] {
                ResponsiveUtil::push(this, Path("/group_admins").with("groupId", m_groupId));
            })}));
        m_on.append(rule.isOn(none));
        auto* tile = new AppSwitchTile(rule.title, m_on.last(), [this, row](bool on) { change(row, on); });
        m_tiles.append(tile);
        section.append(tile);
    }
    close();
    list.add(Stretch{});
    m_status = new StatusView(new ScrollView(list));
    setAppBar(new CustomAppBar("群管理"));
    setBody(m_status);
    load();
}

Task<> GroupAdminPage::load()
{
    if (m_groupId.isEmpty())
        co_return;
    m_status->showLoading();
    const Json group = co_await groups().refresh(m_groupId);
    if (group.isObject()) {
        const auto rules = groupRuleSwitches();
        for (int row = 0; row < m_on.size(); ++row) {
            m_on[row] = rules[row].isOn(group);
            m_tiles[row]->setValue(m_on[row]);
        }
    } else if (const QString refusal = groups().failureOf(m_groupId); !refusal.isEmpty()) {
        // The switches keep their earlier values when the group did not come, and the page still
        // shows its content.
        ToastUtil::show(refusal);
    }
    m_status->showContent();
}

Task<> GroupAdminPage::change(int row, bool on)
{
    if (m_groupId.isEmpty())
        co_return;
    const GroupRuleSwitch& rule = groupRuleSwitches()[row];
    const bool before = m_on[row];
    // Shown before the server has answered, so the switch follows the finger at once; `before` is
    // kept for the way back.
    m_on[row] = on;
    m_tiles[row]->setValue(on);
    const bool done =
        co_await ToastUtil::report(GroupMemberActions::instance().setRule(m_groupId, rule.key, rule.keyFor(on)),
                                   on ? rule.switchedOn : rule.switchedOff, rule.failure());
    // A refused or failed change puts both the stored value and the tile back to what they were
    // before the tap.
    if (!done) {
        m_on[row] = before;
        m_tiles[row]->setValue(before);
    }
}

} // namespace ondrel
