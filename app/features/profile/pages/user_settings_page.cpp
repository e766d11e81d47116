/*
 * Shows the settings of one user and keeps them in step with m_settings, which the page shares
 * with m_tiles. Each change reported by m_settings leads to rebuild, which picks between the
 * loading state and the rows, and has buildBody make new rows only when the friendship differs
 * from the one they were built for. The rows either open another route, change m_settings directly
 * or start one of the two confirmations. Deleting a friend also sets m_isDeleting, which holds the
 * page in its loading state until the attempt has failed or the app has moved on.
 */
#include "features/profile/pages/user_settings_page.h"

#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/setting_list_tile.h"

namespace ondrel {

namespace {

const UserCardLook cardLook{
    .avatarSide = 48, .avatarRadius = 10, .isFramed = false, .labelGap = "  ", .isNicknameOfFriends = true};

/// True to delete, with whether the conversation goes too.
QWidget* buildDeleteDialog()
{
    // Shared by the closures of the switch and the confirm button, so it lives as long as either
    // needs it. The tile pointer is plain and does not own the widget. clearChat starts as true to
    // match the initial value given to the switch; confirming without touching it removes the
    // conversation too.
    struct Choice {
        bool clearChat = true;
        AppSwitchTile* tile = nullptr;
    };
    auto* dialog = new QWidget;
    auto choice = std::make_shared<Choice>();
    // The callback reaches the tile through choice because the pointer exists only once the
    // constructor has returned; it is read on a toggle, after this assignment.
    choice->tile = new AppSwitchTile("是否同时从会话列表移除", true, [choice](bool on) {
        choice->clearChat = on;
        choice->tile->setValue(on);
    });
    auto* cancel = cancelButton([dialog] { Navigator::close(dialog); });
    // Closes with a value even when the switch is off: false still means delete, while cancelling
    // closes with no value at all.
    auto* confirm = new Button("确定删除", [dialog, choice] { Navigator::close(dialog, choice->clearChat); },
                               {.kind = ButtonKind::Filled, .color = colors::danger});
    auto* question = new Text("确认删除该好友吗？", styles::body.in(colors::text.faded(0.75)), centered);
    Column{Gap{20}, Centered{emblem("person_remove", colors::danger)},
           dialogLayout("删除翎友", Column{Spacing{12}, question, choice->tile}, {cancel, confirm})}
        .attachTo(dialog);
    // Focus starts on cancelling, so a key that presses the focused button does not delete.
    cancel->setFocus();
    return dialog;
}

} // namespace

// m_tiles takes a reference to m_settings, so m_settings must stay declared before it. The direct
// call to rebuild shows the present state, as the listener runs only on later changes.
UserSettingsPage::UserSettingsPage(const QString& friendId)
    : m_settings(friendId, RemarkFailure::alone), m_tiles(this, m_settings), m_status(new StatusView)
{
    setAppBar(new CustomAppBar("用户设置"));
    setBody(m_status);
    m_settings.changed.listen(this, [this] { rebuild(); });
    rebuild();
}

void UserSettingsPage::rebuild()
{
    // The deletion flag is tested along with loading, so a change reported while a deletion runs
    // cannot bring the rows back.
    if (m_isDeleting || !m_settings.isLoaded())
        return m_status->showLoading();
    // m_builtForFriend starts empty, and an empty optional differs from both true and false, so
    // the first loaded pass builds the rows for a stranger as well. After that a change of name or
    // remark keeps the existing widgets.
    if (m_builtForFriend != m_settings.isFriend()) {
        m_builtForFriend = m_settings.isFriend();
        setBody(m_status = new StatusView(buildBody(*m_builtForFriend)));
    }
    m_status->showContent();
}

QWidget* UserSettingsPage::buildBody(bool isFriend)
{
    const QString friendId = m_settings.friendId();
    const auto card = ChatSettingsTiles::card;
    // Takes a function that makes the path, not a finished path, so values such as the name and
    // avatar are read at the tap and not when the rows were built.
    const auto open = [this](std::function<Path()> route) {
        return [this, route] { ResponsiveUtil::push(this, route()); };
    };
    const auto tile = [this](const QString& title, Action onTap) { return m_tiles.navigationTile(title, onTap); };
    Column rows{Padding{0, 4, 0, 40}, Spacing{8}, card({m_tiles.userCard(cardLook)})};
    if (isFriend) {
        const auto recommend = [this, friendId] {
            return Path("/forward_selector")
                .with("action", "send_card")
                .with("cardUserId", friendId)
                .with("cardUserName", m_settings.name())
                .with("cardUserAvatar", m_settings.avatar());
        };
        rows.add(card({
            m_tiles.navigationTile(
                "设置备注", [this] { m_tiles.editRemark(); },
                [this] { return m_settings.shownRemark().isEmpty() ? "暂无备注" : m_settings.shownRemark(); }),
            m_tiles.navigationTile("设置好友分组",
                                   open([friendId] { return Path("/friend_group_select").with("friendId", friendId); }),
                                   [this] { return m_settings.friendGroupName(); }),
        }));
        rows.add(
            card({m_tiles.switchTile("不让他看我的动态", FriendSwitch::NoAllowHimLook),
                  m_tiles.switchTile("不看她的动态", FriendSwitch::NoLookHim), tile("推荐该联系人", open(recommend))}));
    }
    rows.add(card({tile("查找聊天记录", open([this] {
                            return Path("/search_chat_history").with("sessionId", m_settings.sessionId());
                        })),
                   tile("清空聊天记录", [this] { showClearConfirm(); })}));
    auto* blacklist =
        new AppSwitchTile("加入黑名单", m_settings.isBlacklisted(), [this](bool on) { m_settings.setBlacklisted(on); });
    // The value is read from m_settings again, which keeps the switch tied to the stored state and
    // not to the last tap.
    m_tiles.follow(blacklist, [this, blacklist] { blacklist->setValue(m_settings.isBlacklisted()); });
    rows.add(card({tile("投诉举报", open([this, friendId] {
                            return Path("/complaint_initiate")
                                .with("name", m_settings.name())
                                .with("id", friendId)
                                .with("type", 1);
                        })),
                   blacklist}));
    if (isFriend) {
        rows.add(Row{Padding{16, 12, 16, 0},
                     Expanded{new Button("删除翎友", [this] { showDeleteConfirm(); },
                                         {.kind = ButtonKind::Filled, .height = 46, .color = colors::danger})}});
    } else {
        rows.add(card({tile("加为好友", open([friendId] { return Path("/add_friend").with("userId", friendId); }))}));
    }
    rows.add(Stretch{});
    return new ScrollView(rows);
}

Task<> UserSettingsPage::showClearConfirm()
{
    // Only an explicit yes clears the history; any other result leaves it alone.
    if (co_await ModalUtil::showConfirmDialog(
            this, "清空聊天记录", "确定清空与该联系人的全部聊天记录吗？该操作不可撤销。", "清空", true) == true)
        co_await m_settings.clearHistory();
}

Task<> UserSettingsPage::showDeleteConfirm()
{
    // Three outcomes: no value ends here, false deletes the friend but keeps the conversation,
    // true removes both.
    const Json answer = (co_await showModal(this, buildDeleteDialog(), ModalUtil::dialogOptions())).json();
    if (!answer.isPresent())
        co_return;
    // Must be set before rebuild, which reads it to show loading.
    m_isDeleting = true;
    rebuild();
    // On success the flag stays set, so the page does not show its rows again on the way to "/".
    if (co_await m_settings.deleteFriend(answer.isTrue())) {
        routerProvider().go("/");
        co_return;
    }
    // Cleared before rebuild, or the page would stay in its loading state after a failed deletion.
    m_isDeleting = false;
    rebuild();
}

} // namespace ondrel
