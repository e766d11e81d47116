/*
 * Loads a group into a form and sends the edited fields back as one change. load() fills the
 * fields and keeps the group's JSON in m_group; confirm() checks the input and hands over both the
 * new values and that JSON. When loading fails the form still opens empty, and confirm() then
 * treats the remark with more care.
 */
#include "features/group/edit_group_info_page.h"

#include "core/common/error.h"
#include "core/common/session_id_util.h"
#include "core/people/group.h"
#include "features/group/group_form.h"
#include "services/groups/group_creation.h"
#include "services/people/group_directory.h"
#include "shared/kit/fields.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

#include <QDebug>

namespace ondrel {

EditGroupInfoPage::EditGroupInfoPage(const QString& groupId)
    : m_groupId(SessionIdUtil::bareGroupId(groupId)),
      m_tile(new GroupAvatarTile({}, true)),
      m_name(new TextField("请输入群聊名称", {.maxCharacters = groupTextLimit})),
      m_remark(new TextField("请输入群聊备注", {.maxCharacters = groupTextLimit})),
      m_nickname(new TextField("请输入我在本群的昵称", {.maxCharacters = groupTextLimit})),
      m_confirm(new Button("确认", [this] { confirm(); }, {.height = 48})),
      m_status(new StatusView(groupForm(m_tile, m_name, m_remark, m_nickname, m_confirm)))
{
    setAppBar(new CustomAppBar("修改群聊资料"));
    setBody(m_status);
    // Without an id nothing is loaded, the form shows at once and confirm() merely closes the
    // page.
    if (!m_groupId.isEmpty()) {
        m_status->showLoading();
        load();
    }
}

Task<> EditGroupInfoPage::load()
{
    // The result is kept even when it is no object, since confirm() reads from its kind whether
    // the fields began with the group's values.
    m_group = co_await groups().refresh(m_groupId);
    if (m_group.isObject()) {
        const Group group = Group::fromJson(m_group);
        m_name->setText(group.name);
        m_remark->setText(group.remark.value_or(QString()));
        m_nickname->setText(group.ownNickname);
        m_tile->setAvatar({group.avatar, group.avatarThumb});
    } else {
        qDebug().noquote() << "====== [_loadGroupData ERROR] no group" << m_groupId << "======";
        ToastUtil::show("群资料加载失败，可直接填写后提交");
    }
    // Reached on both paths, so a failed load does not leave the user at the loading view.
    m_status->showContent();
}

Task<> EditGroupInfoPage::confirm()
{
    if (m_saving)
        co_return;
    // Nothing to change without a group.
    if (m_groupId.isEmpty()) {
        ResponsiveUtil::pop(this);
        co_return;
    }
    const QString name = m_name->text().trimmed();
    const QString remark = m_remark->text().trimmed();
    const QString nickname = m_nickname->text().trimmed();
    // Checked before m_saving is set, so a refused input leaves the button usable.
    if (const auto refusal = editRefusal(name, remark, nickname)) {
        ToastUtil::show(*refusal);
        co_return;
    }
    const bool loaded = m_group.isObject();
    // With the group loaded, an emptied remark is sent as an empty text and so clears it. Without
    // the group, an empty field gives nullopt, while "abc" is sent as typed.
    GroupEdit edit{
        .groupId = m_groupId,
        .loaded = loaded ? m_group.object() : QJsonObject(),
        .name = name,
        // Without the group the remark on the server is unknown: an empty field must not clear it.
        .remark = loaded || !remark.isEmpty() ? std::optional(remark) : std::nullopt,
        .nickname = nickname,
        .headImage = m_tile->avatar().url,
        .headImageThumb = m_tile->avatar().thumb,
    };
    m_saving = true;
    m_confirm->setBusy(true);
    const Finally idle(this, [this] {
        m_saving = false;
        m_confirm->setBusy(false);
    });
    // The page closes with true after a success, which tells its opener that something changed.
    // After a failure it stays open with the input.
    if (co_await ToastUtil::report(GroupCreation::instance().edit(edit), "修改群聊信息成功", "修改失败: "))
        ResponsiveUtil::pop(this, true);
}

} // namespace ondrel
