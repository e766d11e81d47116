#include "features/group/create_group_page.h"

#include "core/common/error.h"
#include "core/common/session_id_util.h"
#include "features/group/group_avatar_tile.h"
#include "features/group/group_avatar_upload.h"
#include "services/groups/group_creation.h"
#include "shared/kit/fields.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/open_chat.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// Free of the page, which has gone to the chat meanwhile.
Task<> sendOwnNames(Json created, QString remark, QString nickname)
{
    try {
        co_await GroupCreation::instance().sendOwnNames(created, remark, nickname);
    } catch (const std::exception& error) {
        ToastUtil::show("修改失败: " + errorText(error));
    }
}

Column labelled(const QString& label, QWidget* field)
{
    return Column{Spacing{8}, new Text(label, styles::label.bold()), field};
}

} // namespace

CreateGroupPage::CreateGroupPage()
    : m_tile(new GroupAvatarTile([this] { pickAvatar(); }, "assets/images/default/upload_group_avatar.png")),
      m_name(new TextField("创建群聊名称（必填）")),
      m_remark(new TextField("输入群聊备注（选填）")),
      m_nickname(new TextField("输入我在本群的昵称（选填）")),
      m_create(new Button("创建", [this] { create(); }, {.height = 48}))
{
    setAppBar(new CustomAppBar("创建翎群"));
    setBody(new ScrollView(Column{Padding{20, 16, 20, 24}, Spacing{18}, Centered{m_tile}, labelled("群聊名称", m_name),
                                  labelled("群聊备注", m_remark), labelled("我在本群的昵称", m_nickname), Gap{8},
                                  m_create, Stretch{}}));
    m_name->setFocus();
}

Task<> CreateGroupPage::pickAvatar()
{
    if (const auto avatar = co_await pickAndUploadGroupAvatar()) {
        m_avatar = *avatar;
        m_tile->setAvatar(avatar->thumb);
    }
}

Task<> CreateGroupPage::create()
{
    if (m_creating)
        co_return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        ToastUtil::show("请输入群聊名称");
        co_return;
    }
    m_creating = true;
    m_create->setBusy(true);
    const Finally idle(this, [this] {
        m_creating = false;
        m_create->setBusy(false);
    });
    Json created;
    try {
        created = co_await GroupCreation::instance().create({name, m_avatar.url, m_avatar.thumb});
    } catch (const std::exception& error) {
        ToastUtil::show("创建失败: " + errorText(error));
        co_return;
    }
    ToastUtil::show("群聊创建成功！");
    const QString groupId = created["id"].text();
    if (groupId.isEmpty()) {
        ResponsiveUtil::pop(this);
        co_return;
    }
    sendOwnNames(created, m_remark->text().trimmed(), m_nickname->text().trimmed());
    const QString sessionId = SessionIdUtil::ofGroup(groupId);
    if (ResponsiveUtil::isDesktop())
        openChatFrom(this, sessionId);
    else
        replacePage(this, Path("/chat").with("id", sessionId));
}

} // namespace ondrel
