/*
 * Lays out the settings of one chat as cards of tiles and gives each tile its action. The tiles
 * read from and write to the same settings object that the page holds, so the page keeps no copies
 * of names or switches. Most actions push a route; clearing the history first waits for a dialog
 * and then covers the tiles with a loading state until the work is done.
 */
#include "features/message/pages/chat_settings_page.h"

#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

namespace {

const UserCardLook cardLook{
    .avatarSide = 50, .avatarRadius = 12, .isFramed = true, .labelGap = " ", .isNicknameOfFriends = false};

QWidget* buildClearDialog()
{
    // The dialog's result carries the decision: confirm closes it with true, cancel closes it
    // without a value.
    auto* dialog = new QWidget;
    auto* cancel = cancelButton([dialog] { Navigator::close(dialog); });
    auto* confirm = new Button("确定清空", [dialog] { Navigator::close(dialog, true); },
                               {.kind = ButtonKind::Filled, .color = colors::danger});
    auto* warning = new Text("确定清空与该好友的全部聊天记录吗？清空后历史消息将无法撤销恢复。",
                             styles::body.in(colors::text.faded(0.75)), centered);
    Column{Gap{26}, Centered{emblem("cleaning_services", colors::danger)},
           dialogLayout("清空聊天记录", warning, {cancel, confirm})}
        .attachTo(dialog);
    // Focus starts on cancel, so that a stray key press does not confirm a deletion that cannot be
    // undone.
    cancel->setFocus();
    return dialog;
}

} // namespace

ChatSettingsPage::ChatSettingsPage(const QString& friendId)
    : m_settings(friendId, RemarkFailure::withError), m_tiles(this, m_settings)
{
    const auto card = ChatSettingsTiles::card;
    // Gives back a closure, so the route and its parameters are fixed while the page is built, and
    // the push waits for the tap.
    const auto open = [this](const Path& route) { return [this, route] { ResponsiveUtil::push(this, route); }; };
    // Passed on as a function and not as text, because the tile calls it again whenever the
    // settings change.
    const auto remark = [this] { return m_settings.shownRemark().isEmpty() ? "设置备注" : m_settings.shownRemark(); };
    const Action complain = [this, friendId] {
        ResponsiveUtil::push(
            this, Path("/complaint_initiate").with("name", m_settings.name()).with("id", friendId).with("type", 1));
    };
    // The status view wraps the whole scrolling column, so showLoading() takes every tile out of
    // reach at once.
    m_status = new StatusView(new ScrollView(Column{
        Padding{0, 4, 0, 40},
        Spacing{8},
        card({m_tiles.userCard(cardLook, [this] { openProfile(); })}),
        card({m_tiles.navigationTile(
            "修改备注", [this] { m_tiles.editRemark(); }, remark)}),
        card({m_tiles.switchTile("置顶聊天", FriendSwitch::Top), m_tiles.switchTile("消息免打扰", FriendSwitch::Dnd),
              m_tiles.switchTile("特别关心", FriendSwitch::SpecialCare),
              m_tiles.navigationTile("设置好友分组", open(Path("/friend_group_select").with("friendId", friendId)),
                                     [this] { return m_settings.friendGroupName(); })}),
        card({m_tiles.navigationTile("查找聊天记录",
                                     open(Path("/search_chat_history").with("sessionId", m_settings.sessionId())))}),
        card({m_tiles.navigationTile("清空聊天记录", [this] { showClearConfirm(); })}),
        card({m_tiles.navigationTile("投诉举报", complain)}),
        Stretch{},
    }));
    setAppBar(new CustomAppBar("聊天设置"));
    setBody(m_status);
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

Task<> ChatSettingsPage::showClearConfirm()
{
    // Anything but an explicit true counts as a refusal, so closing the dialog without a value
    // leaves the history alone.
    if (!(co_await showModal(this, buildClearDialog(), ModalUtil::dialogOptions())).json().isTrue())
        co_return;
    m_status->showLoading();
    // There is no error branch because clearHistory() is declared not to fail; the line after it
    // must run, or the page would stay in its loading state.
    co_await m_settings.clearHistory();
    m_status->showContent();
}

} // namespace ondrel
