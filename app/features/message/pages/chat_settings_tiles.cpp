/*
 * Builds the tiles of a chat settings page and keeps them in step with the settings object. Each
 * widget starts empty or off and registers a refresh function, which runs once at once and again
 * on each change. User input goes the other way: a tile calls the settings, and what it then shows
 * comes back through the refresh.
 */
#include "features/message/pages/chat_settings_tiles.h"

#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/avatar_widget.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/vip_name_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

QWidget* ChatSettingsTiles::card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {16, 0}, true, 16);
}

// Subscribes first and then calls refresh itself, which is what fills widgets that were created
// without text or value.
void ChatSettingsTiles::follow(const QObject* owner, const Action& refresh)
{
    m_settings.changed.listen(owner, refresh);
    refresh();
}

QWidget* ChatSettingsTiles::userCard(Action open)
{
    auto* avatar = new OndrelAvatar({}, 50);
    auto* name = new VipNameText({}, styles::subtitle);
    auto* nickname = new Text({}, styles::caption);
    const Column lines{Stretch{}, name, nickname, Row{idLine(), Stretch{}}, Stretch{}};
    // Copies the widget pointers, since the closure runs long after this method and its locals are
    // gone.
    const Action refresh = [=, this] {
        avatar->setSpec({.avatarUrl = m_settings.avatar(),
                         .accessoryUrl = UserAvatarFrameHelper::getAccessory(m_settings.friendId()),
                         .name = m_settings.name(),
                         .borderRadius = 12});
        name->setSpec({m_settings.name(), m_settings.vipLevel(), m_settings.isLiang(), m_settings.isOfficial()});
        nickname->setText("昵称: " + m_settings.nickname());
        // Without this check the second line would repeat the first for a peer whose shown name is
        // the nickname.
        nickname->setVisible(m_settings.isFriend() && !m_settings.nickname().isEmpty() &&
                             m_settings.nickname() != m_settings.name());
    };
    // Without an action the card is a plain row: no press effect and no chevron that would promise
    // a page.
    QWidget* card = open ? new Pressable("查看资料", std::move(open),
                                         Row{Padding{16, 14}, Spacing{14}, avatar, Expanded{lines},
                                             new Icon("chevron_right", 18, colors::hint)},
                                         15)
                         : Row{Padding{16, 14}, Spacing{14}, avatar, Expanded{lines}}.toWidget();
    // Avatar frames come from the helper and not from the settings, so the card needs this second
    // subscription to notice a frame that changes or arrives later.
    UserAvatarFrameHelper::addListener(card, refresh);
    follow(card, refresh);
    return card;
}

QWidget* ChatSettingsTiles::idLine()
{
    auto* id = new Text({}, styles::secondary);
    follow(id, [this, id] {
        const QString number = m_settings.premiumNumber();
        id->setText("ID: " + (number.isEmpty() ? "--" : number));
    });
    // Reads the number at the moment of the tap, as it may arrive after the tile is built; while
    // it is empty the label shows "--" and a tap copies nothing.
    const Action copy = [this] {
        if (m_settings.premiumNumber().isEmpty())
            return;
        QGuiApplication::clipboard()->setText(m_settings.premiumNumber());
        ToastUtil::show("ID已复制");
    };
    return new Pressable("复制ID", copy,
                         Row{Padding{0, 1, 2, 1}, Spacing{5}, id, new Icon("content_copy", 12, colors::hint)}, 4);
}

QWidget* ChatSettingsTiles::navigationTile(const QString& title, Action onTap, std::function<QString()> trailingText)
{
    if (!trailingText)
        return new SettingListTile(title, std::move(onTap));
    auto* value = new Text({}, styles::body.in(colors::secondaryText));
    value->setMaximumWidth(150);
    follow(value, [value, trailingText = std::move(trailingText)] { value->setText(trailingText()); });
    QWidget* trailing = Row{Spacing{4}, value, new Icon("chevron_right", 18, colors::hint)}.toWidget();
    return new SettingListTile(title, std::move(onTap), {.trailing = trailing});
}

QWidget* ChatSettingsTiles::switchTile(const QString& title, FriendSwitch which)
{
    // The initial false is replaced by follow() before the method returns. Later refreshes set the
    // tile to whatever isOn() says, so a change that the settings take back also flips the tile
    // back.
    auto* tile = new AppSwitchTile(title, false, [this, which](bool on) { m_settings.setSwitch(which, on); });
    follow(tile, [this, tile, which] { tile->setValue(m_settings.isOn(which)); });
    return tile;
}

// Waits for the edit page to close and uses the settings after that, so they must outlive the
// wait.
Task<> ChatSettingsTiles::editRemark(QWidget* page, ChatSettings* settings)
{
    const Json result = (co_await ResponsiveUtil::push(page, "/edit_remark", settings->shownRemark())).json();
    // Tells leaving without a result from saving an empty text: the first changes nothing, the
    // second is passed on and makes the nickname show again.
    if (result.isText())
        co_await settings->setRemark(result.text());
}

} // namespace ondrel
