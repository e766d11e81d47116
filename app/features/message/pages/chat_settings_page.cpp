#include "features/message/pages/chat_settings_page.h"

#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/avatar_widget.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/vip_name_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

namespace {

QWidget* card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {16, 0}, true, 16);
}

QWidget* buildClearDialog()
{
    auto* dialog = new QWidget;
    auto* cancel = cancelButton([dialog] { Navigator::close(dialog); });
    auto* confirm = new Button("确定清空", [dialog] { Navigator::close(dialog, true); },
                               {.kind = ButtonKind::Filled, .color = colors::danger});
    auto* warning = new Text("确定清空与该好友的全部聊天记录吗？清空后历史消息将无法撤销恢复。",
                             styles::body.in(colors::text.faded(0.75)), centered);
    Column{Gap{26}, Centered{emblem("cleaning_services", colors::danger)},
           dialogLayout("清空聊天记录", warning, {cancel, confirm})}
        .attachTo(dialog);
    cancel->setFocus();
    return dialog;
}

} // namespace

ChatSettingsPage::ChatSettingsPage(const QString& friendId) : m_settings(friendId)
{
    const auto open = [this](const Path& route) { return [this, route] { ResponsiveUtil::push(this, route); }; };
    const auto remark = [this] { return m_settings.shownRemark().isEmpty() ? "设置备注" : m_settings.shownRemark(); };
    const Action complain = [this, friendId] {
        ResponsiveUtil::push(
            this, Path("/complaint_initiate").with("name", m_settings.name()).with("id", friendId).with("type", 1));
    };
    m_status = new StatusView(new ScrollView(Column{
        Padding{0, 4, 0, 40},
        Spacing{8},
        card({buildUserCard()}),
        card({buildNavigationTile(
            "修改备注", [this] { editRemark(); }, remark)}),
        card({buildSwitchTile("置顶聊天", FriendSwitch::Top), buildSwitchTile("消息免打扰", FriendSwitch::Dnd),
              buildSwitchTile("特别关心", FriendSwitch::SpecialCare),
              buildNavigationTile("设置好友分组", open(Path("/friend_group_select").with("friendId", friendId)),
                                  [this] { return m_settings.friendGroupName(); })}),
        card({buildNavigationTile("查找聊天记录",
                                  open(Path("/search_chat_history").with("sessionId", m_settings.sessionId())))}),
        card({buildNavigationTile("清空聊天记录", [this] { showClearConfirm(); })}),
        card({buildNavigationTile("投诉举报", complain)}),
        Stretch{},
    }));
    setAppBar(new CustomAppBar("聊天设置"));
    setBody(m_status);
}

void ChatSettingsPage::follow(const Action& refresh)
{
    m_settings.changed.listen(this, refresh);
    refresh();
}

QWidget* ChatSettingsPage::buildUserCard()
{
    auto* avatar = new OndrelAvatar({}, 50);
    auto* name = new VipNameText({}, styles::subtitle);
    auto* nickname = new Text({}, styles::caption);
    const Column lines{Stretch{}, name, nickname, Row{buildIdLine(), Stretch{}}, Stretch{}};
    auto* userCard = new Pressable(
        "查看资料", [this] { openProfile(); },
        Row{Padding{16, 14}, Spacing{14}, avatar, Expanded{lines}, new Icon("chevron_right", 18, colors::hint)}, 15);
    const Action refresh = [=, this] {
        avatar->setSpec({.avatarUrl = m_settings.avatar(),
                         .accessoryUrl = UserAvatarFrameHelper::getAccessory(m_settings.friendId()),
                         .name = m_settings.name(),
                         .borderRadius = 12});
        name->setSpec({m_settings.name(), m_settings.vipLevel(), m_settings.isLiang(), m_settings.isOfficial()});
        nickname->setText("昵称: " + m_settings.nickname());
        nickname->setVisible(!m_settings.nickname().isEmpty() && m_settings.nickname() != m_settings.name());
    };
    UserAvatarFrameHelper::addListener(this, refresh);
    follow(refresh);
    return userCard;
}

QWidget* ChatSettingsPage::buildIdLine()
{
    auto* id = new Text({}, styles::secondary);
    follow([this, id] {
        const QString number = m_settings.premiumNumber();
        id->setText("ID: " + (number.isEmpty() ? "--" : number));
    });
    const Action copy = [this] {
        if (m_settings.premiumNumber().isEmpty())
            return;
        QGuiApplication::clipboard()->setText(m_settings.premiumNumber());
        ToastUtil::show("ID已复制");
    };
    return new Pressable("复制ID", copy,
                         Row{Padding{0, 1, 2, 1}, Spacing{5}, id, new Icon("content_copy", 12, colors::hint)}, 4);
}

QWidget* ChatSettingsPage::buildNavigationTile(const QString& title, Action onTap,
                                               std::function<QString()> trailingText)
{
    if (!trailingText)
        return new SettingListTile(title, std::move(onTap));
    auto* value = new Text({}, styles::body.in(colors::secondaryText));
    value->setMaximumWidth(150);
    follow([value, trailingText = std::move(trailingText)] { value->setText(trailingText()); });
    QWidget* trailing = Row{Spacing{4}, value, new Icon("chevron_right", 18, colors::hint)}.toWidget();
    return new SettingListTile(title, std::move(onTap), {.trailing = trailing});
}

QWidget* ChatSettingsPage::buildSwitchTile(const QString& title, FriendSwitch which)
{
    auto* tile = new AppSwitchTile(title, false, [this, which](bool on) { m_settings.setSwitch(which, on); });
    follow([this, tile, which] { tile->setValue(m_settings.isOn(which)); });
    return tile;
}

void ChatSettingsPage::openProfile()
{
    // In the side panel itself, not as the pop-over that a profile usually is on the desktop.
    const Path route = Path("/user_profile").with("id", m_settings.friendId());
    if (ResponsiveUtil::isDesktop())
        Navigator::of(this)->push(pageLayer(getPageForRoute(route)));
    else
        routerProvider().push(route);
}

Task<> ChatSettingsPage::editRemark()
{
    const Json result = (co_await ResponsiveUtil::push(this, "/edit_remark", m_settings.shownRemark())).json();
    if (result.isText())
        co_await m_settings.setRemark(result.text());
}

Task<> ChatSettingsPage::showClearConfirm()
{
    if (!(co_await showModal(this, buildClearDialog(), ModalUtil::dialogOptions())).json().isTrue())
        co_return;
    m_status->showLoading();
    co_await m_settings.clearHistory();
    m_status->showContent();
}

} // namespace ondrel
