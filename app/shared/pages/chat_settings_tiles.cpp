/*
 * Builds the cards and tiles that show one ChatSettings. Widgets start out empty and go to
 * `follow` with a closure that reads the getters; it runs once immediately and again at each
 * `changed`, so first filling and later updates share one path. Edits go the other way, into the
 * setters, whose signal then brings the widgets up to date, also when a change is taken back.
 */
#include "shared/pages/chat_settings_tiles.h"

#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

QWidget* ChatSettingsTiles::card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {16, 0}, true, 16);
}

void ChatSettingsTiles::follow(const QObject* owner, const Action& refresh)
{
    m_settings.changed.listen(owner, refresh);
    refresh();
}

QWidget* ChatSettingsTiles::avatar(const UserCardLook& look)
{
    if (!look.isFramed) {
        // `look` is a reference and painting happens later, so the radius is copied into the
        // closure. One drawing serves as both placeholder and error picture; in a square of 40
        // pixels its icon takes 22.
        const ImagePlaceholder standIn = [radius = look.avatarRadius](QPainter& painter, const QRect& area) {
            fillRounded(painter, area, radius, colors::primary.faded(0.08).get());
            paintIcon(painter, centeredIn(area, QSizeF(area.size()) * 0.55), "person", colors::primary);
        };
        auto* picture = new OndrelCachedImage({}, {.width = look.avatarSide,
                                                   .height = look.avatarSide,
                                                   .borderRadius = look.avatarRadius,
                                                   .placeholder = standIn,
                                                   .errorWidget = standIn});
        follow(picture, [this, picture] { picture->setSource(m_settings.avatar()); });
        return picture;
    }
    auto* avatar = new OndrelAvatar({}, look.avatarSide);
    const Action refresh = [this, avatar, radius = look.avatarRadius] {
        avatar->setSpec({.avatarUrl = m_settings.avatar(),
                         .accessoryUrl = UserAvatarFrameHelper::getAccessory(m_settings.friendId()),
                         .name = m_settings.name(),
                         .borderRadius = radius});
    };
    // The accessory can change apart from the settings, so the same refresh hangs on both sources;
    // `follow` also does the first filling.
    UserAvatarFrameHelper::addListener(avatar, refresh);
    follow(avatar, refresh);
    return avatar;
}

QWidget* ChatSettingsTiles::userCard(const UserCardLook& look, Action open)
{
    auto* name = new VipNameText({}, styles::subtitle);
    auto* nickname = new Text({}, styles::caption);
    const Column lines{Stretch{}, name, nickname, Row{idLine("ID:" + look.labelGap), Stretch{}}, Stretch{}};
    QWidget* picture = avatar(look);
    QWidget* card = open ? new Pressable("查看资料", std::move(open),
                                         Row{Padding{16, 14}, Spacing{14}, picture, Expanded{lines},
                                             new Icon("chevron_right", 18, colors::hint)},
                                         15)
                         : Row{Padding{16, 14}, Spacing{14}, picture, Expanded{lines}}.toWidget();
    // Capturing by value copies `look` itself, although it is a reference, so the closure may
    // outlive the caller's object.
    follow(card, [=, this] {
        name->setSpec({m_settings.name(), m_settings.vipLevel(), m_settings.isLiang(), m_settings.isOfficial()});
        const QString shown = m_settings.nickname();
        nickname->setText("昵称:" + look.labelGap + shown);
        // One look ties the line to friendship; the other hides it where it would only repeat the
        // name above, as when both are "abc".
        nickname->setVisible(!shown.isEmpty() &&
                             (look.isNicknameOfFriends ? m_settings.isFriend() : shown != m_settings.name()));
    });
    return card;
}

QWidget* ChatSettingsTiles::idLine(const QString& label)
{
    auto* id = new Text({}, styles::secondary);
    follow(id, [this, id, label] {
        const QString number = m_settings.premiumNumber();
        id->setText(label + (number.isEmpty() ? "--" : number));
    });
    const Action copy = [this] {
        // The number is read afresh at the tap, so neither the label nor the dashes that stand for
        // a missing number reach the clipboard.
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
    // Without a text there is nothing to refresh; otherwise the function is called again at each
    // change, so it must stay valid as long as the tile.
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
    // `setSwitch` publishes at once and again after a failure, when `isOn` gives the earlier value
    // and the tile moves back.
    auto* tile = new AppSwitchTile(title, false, [this, which](bool on) { m_settings.setSwitch(which, on); });
    follow(tile, [this, tile, which] { tile->setValue(m_settings.isOn(which)); });
    return tile;
}

Task<> ChatSettingsTiles::editRemark(QWidget* page, ChatSettings* settings)
{
    const Json result = (co_await ResponsiveUtil::push(page, "/edit_remark", settings->shownRemark())).json();
    // An answer that is not a text changes nothing. An empty text does count, and `setRemark`
    // turns it into the nickname.
    if (result.isText())
        co_await settings->setRemark(result.text());
}

} // namespace ondrel
