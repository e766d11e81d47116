#include "features/group/group_upgrade_sheet.h"

#include "services/groups/group_settings_actions.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/toast_util.h"

#include <QBoxLayout>

namespace ondrel {

GroupUpgradeSheet::GroupUpgradeSheet(const QString& groupId)
    : m_groupId(groupId),
      m_list(Column{}.toWidget()),
      m_confirm(new Button("确认升级", [this] { confirm(); }, {.height = 46}))
{
    auto* close = new IconButton("close", "关闭", [this] { Navigator::close(this); });
    Column{Padding{20, 16, 20, 20}, Spacing{12}, Row{Expanded{new Text("选择需要升级的等级", styles::subtitle)}, close},
           Expanded{m_list}, m_confirm}
        .attachTo(this);
    setMinimumHeight(300);
    showTiers();
    loadTiers();
}

int GroupUpgradeSheet::levelOf(const Json& tier)
{
    return int(parseInteger(tier["memberLevel"].text()).value_or(0));
}

QString GroupUpgradeSheet::labelOf(const Json& tier)
{
    QString label = tier.firstFilled("memberName").text("会员群");
    if (tier["groupMemberLimit"].isPresent())
        label += " (" + tier["groupMemberLimit"].text() + "人)";
    return label;
}

Task<> GroupUpgradeSheet::loadTiers()
{
    try {
        m_tiers = Json(co_await GroupSettingsActions::upgradeTiers()).items();
        if (!m_tiers.isEmpty())
            m_selected = levelOf(m_tiers.first());
    } catch (const std::exception& error) {
        ToastUtil::show("获取等级失败: " + errorText(error));
    }
    m_loading = false;
    showTiers();
}

void GroupUpgradeSheet::showTiers()
{
    auto* rows = static_cast<QBoxLayout*>(m_list->layout());
    while (QLayoutItem* item = rows->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    if (m_loading)
        rows->addWidget(new Spinner, 0, Qt::AlignCenter);
    else if (m_tiers.isEmpty())
        rows->addWidget(new Text("暂无生效中的会员", styles::secondary, centered), 0, Qt::AlignCenter);
    for (qsizetype i = 0; i < m_tiers.size(); ++i) {
        const int level = levelOf(m_tiers[i]);
        const bool chosen = level == m_selected;
        auto* mark =
            new Icon(chosen ? "check_circle" : "radio_button_unchecked", 22, chosen ? colors::primary : colors::hint);
        rows->addWidget(new Pressable(
            labelOf(m_tiers[i]),
            [this, level] {
                m_selected = level;
                showTiers();
            },
            Row{Padding{4, 14}, Expanded{new Text(labelOf(m_tiers[i]), styles::label)}, mark}));
        if (i + 1 < m_tiers.size())
            rows->addWidget(divider());
    }
    rows->addStretch();
    m_confirm->setBusy(m_submitting);
}

Task<> GroupUpgradeSheet::confirm()
{
    if (m_loading || m_selected == -1 || m_submitting)
        co_return;
    m_submitting = true;
    showTiers();
    ToastUtil::show("正在提交群升级...");
    const bool raised = co_await ToastUtil::report(GroupSettingsActions::instance().upgrade(m_groupId, m_selected),
                                                   "群等级升级成功", "升级失败: ");
    m_submitting = false;
    showTiers();
    if (raised)
        Navigator::close(this, true);
}

} // namespace ondrel
