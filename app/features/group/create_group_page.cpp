/*
 * Collects a name, an optional picture, and the user's own remark and nickname for a new group,
 * and creates it in two requests. The first makes the group and must succeed before the page goes
 * on; the second sends the remark and nickname and runs on its own while the chat opens. A failure
 * of the first keeps the page with its input, while a failure of the second is told by a toast.
 */
#include "features/group/create_group_page.h"

#include "core/common/error.h"
#include "core/common/session_id_util.h"
#include "features/group/group_form.h"
#include "services/groups/group_creation.h"
#include "shared/kit/fields.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// Free of the page, which has gone to the chat meanwhile.
Task<> sendOwnNames(Json created, QString remark, QString nickname)
{
    // Nobody waits for this task, so its errors end here. The group exists already and stays as it
    // is.
    try {
        co_await GroupCreation::instance().sendOwnNames(created, remark, nickname);
    } catch (const std::exception& error) {
        ToastUtil::show("修改失败: " + errorText(error));
    }
}

} // namespace

CreateGroupPage::CreateGroupPage()
    : m_tile(new GroupAvatarTile("assets/images/default/upload_group_avatar.png")),
      m_name(new TextField("创建群聊名称（必填）")),
      m_remark(new TextField("输入群聊备注（选填）")),
      m_nickname(new TextField("输入我在本群的昵称（选填）")),
      m_create(new Button("创建", [this] { create(); }, {.height = 48}))
{
    setAppBar(new CustomAppBar("创建翎群"));
    setBody(groupForm(m_tile, m_name, m_remark, m_nickname, m_create));
    m_name->setFocus();
}

Task<> CreateGroupPage::create()
{
    // A second tap during the request would create a second group.
    if (m_creating)
        co_return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        ToastUtil::show("请输入群聊名称");
        co_return;
    }
    m_creating = true;
    m_create->setBusy(true);
    // Declared before the request, so that the button is freed on the failure path too, and the
    // user can try again.
    const Finally idle(this, [this] {
        m_creating = false;
        m_create->setBusy(false);
    });
    Json created;
    try {
        created = co_await GroupCreation::instance().create({name, m_tile->avatar().url, m_tile->avatar().thumb});
    } catch (const std::exception& error) {
        ToastUtil::show("创建失败: " + errorText(error));
        co_return;
    }
    ToastUtil::show("群聊创建成功！");
    const QString groupId = created["id"].text();
    // Without an id there is no chat to open and no group to name, so the page just closes.
    if (groupId.isEmpty()) {
        ResponsiveUtil::pop(this);
        co_return;
    }
    // Not awaited. The fields are read here, before the page is replaced, and the task works on
    // its own copies.
    sendOwnNames(created, m_remark->text().trimmed(), m_nickname->text().trimmed());
    const QString sessionId = SessionIdUtil::ofGroup(groupId);
    if (ResponsiveUtil::isDesktop())
        openChatFrom(this, sessionId);
    else
        replacePage(this, Path("/chat").with("id", sessionId));
}

} // namespace ondrel
