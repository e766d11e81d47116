/*
 * Fills a five-column grid with member and action cells, and throws its content away and builds it
 * again whenever the settings or the avatar frames report a change. Taps start coroutines that
 * open other pages and call m_reload when the members may have changed on the way. The panel only
 * reads the settings and edits no cell in place: what changes on screen changes through rebuild().
 */
#include "features/group/group_member_preview.h"

#include "services/groups/group_settings_actions.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/member_order.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/images/shimmer_widget.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/toast_util.h"

#include <QGridLayout>

namespace ondrel {

namespace {

constexpr int columns = 5;
constexpr int cellWidth = 60;
constexpr int cellHeight = 80;

/// The cells share the width, so that five fit the chat's narrow drawer as well as a whole window.
QWidget* cellOf(QWidget* top, QWidget* label)
{
    QWidget* cell = Column{Spacing{4}, Centered{top}, Centered{label}, Stretch{}}.toWidget();
    cell->setFixedHeight(cellHeight);
    // The width runs from 48, the size of the avatar square, up to 60 + 16 = 76, so five cells
    // need at least 5 * 48 = 240.
    cell->setMinimumWidth(48);
    cell->setMaximumWidth(cellWidth + 16);
    return cell;
}

// isSelf is added only for the viewer's own profile, so for others the parameter is absent rather
// than false.
Path profileRoute(const QString& memberId, bool isSelf)
{
    Path route = Path("/user_profile").with("id", memberId);
    if (isSelf)
        route = route.with("isSelf", "true");
    return route.with("source", 2);
}

} // namespace

GroupMemberPreview::GroupMemberPreview(GroupSettings& settings, std::function<void()> reload)
    : m_settings(settings),
      m_reload(std::move(reload)),
      m_count(new Text({}, styles::secondary)),
      m_grid(new QGridLayout)
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(6);
    auto* countLink = new Pressable(
        "查看群聊成员", [this] { openMembers(); },
        Row{Padding{6, 2}, Spacing{2}, m_count, new Icon("chevron_right", 16, colors::hint)});
    auto* all = new Pressable(
        "查看全部群成员", [this] { openMembers(); },
        Row{Padding{10, 6}, Spacing{2}, new Text("查看全部群成员", styles::secondary),
            new Icon("chevron_right", 16, colors::hint)});
    auto* gridBox = new QWidget;
    gridBox->setLayout(m_grid);
    Column{Padding{10, 12, 10, 8}, Spacing{10},
           Row{Padding{6, 0}, new Text("群聊成员", {15, colors::text, QFont::Medium}), Stretch{}, countLink}, gridBox,
           Centered{all}}
        .attachTo(this);
    // Both listeners redraw the whole grid, since the panel keeps no handle by which one cell
    // could be updated alone. The first content waits for neither: rebuild() is called directly
    // below.
    m_settings.changed.listen(this, [this] { rebuild(); });
    UserAvatarFrameHelper::addListener(this, [this] { rebuild(); });
    rebuild();
}

void GroupMemberPreview::rebuild()
{
    m_count->setText(m_settings.countText());
    // takeAt() hands the item over without deleting it, so the item is deleted here and its widget
    // discarded separately. Without this loop each rebuild would lay new cells over the old ones.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        discard(item->widget());
        delete item;
    }
    QWidgetList cells;
    // A reload with members already present keeps drawing those, so the panel does not fall back
    // to ten shimmering squares.
    if (m_settings.members().isEmpty() && m_settings.isLoading()) {
        for (int i = 0; i < 2 * columns; ++i)
            cells.append(placeholderCell());
    } else {
        // previewOf() decides which actions and members this viewer gets; only their order is
        // fixed here: invite, remove, the members, then mute and unmute.
        const MemberPreview preview = previewOf(m_settings.members(), m_settings.viewer());
        if (preview.invite)
            cells.append(actionCell("邀请", "add", "inviteMember"));
        if (preview.manage)
            cells.append(actionCell("移除", "remove", "removeMember"));
        for (const GroupMemberEntity& member : preview.shown)
            cells.append(memberCell(member));
        if (preview.manage) {
            cells.append(actionCell("禁言", "volume_off", "muteMember"));
            cells.append(actionCell("取消禁言", "volume_up", "unmuteMember"));
        }
    }
    // Holds when no load is filling an empty list, no member is shown and the viewer has neither
    // action.
    if (cells.isEmpty()) {
        const QString empty = m_settings.isNonMember() ? "加入群聊后可查看群成员" : "暂无群成员";
        m_grid->addWidget(new Text(empty, styles::secondary.in(colors::hint), centered), 0, 0, 1, columns);
    }
    // Row and column follow from the index: cell 7 goes to row 1, column 2, both counted from 0.
    // With three cells, the spacers of the next loop take columns 3 and 4 of the first row.
    for (int i = 0; i < cells.size(); ++i)
        m_grid->addWidget(cells[i], i / columns, i % columns);
    // Fewer cells close up to the left, as a full row lies.
    for (int i = int(cells.size()); i < columns; ++i)
        m_grid->addItem(new QSpacerItem(48, 0, QSizePolicy::Expanding), 0, i);
    for (int i = 0; i < columns; ++i)
        m_grid->setColumnStretch(i, 1);
}

QWidget* GroupMemberPreview::memberCell(const GroupMemberEntity& member)
{
    const QString name = memberName(member);
    // A missing accessory and an empty one both turn to the helper; the optional is dereferenced
    // only where it holds a non-empty string. When the helper's listener fires, rebuild() comes
    // through here again and asks anew.
    const QString accessory = member.avatarAccessory.value_or(QString()).isEmpty()
                                  ? UserAvatarFrameHelper::getAccessory(member.memberUserId)
                                  : *member.avatarAccessory;
    auto* avatar = new AvatarWidget({.avatarUrl = member.headImage, .accessoryUrl = accessory, .name = name}, 48);
    // The lambda keeps its own copy of the member, because the reference points into the preview
    // in rebuild(), which is gone by the time anyone taps.
    auto* tap = new Pressable(name, [this, member] { tapMember(member); }, Row{avatar}, 12);
    auto* label = new VipNameText({.name = name, .showBadges = false}, TextStyle{11, colors::text});
    label->setMaximumWidth(cellWidth);
    label->setMinimumWidth(0);
    return cellOf(tap, label);
}

QWidget* GroupMemberPreview::actionCell(const QString& label, const QString& icon, const char* mode)
{
    auto* square = new Surface({colors::card, 12, colors::outline}, Row{Centered{new Icon(icon, 22, colors::hint)}});
    square->setFixedSize(48, 48);
    // The mode travels as the route's type parameter, so it has to be a name the picker's route
    // understands.
    auto* tap = new Pressable(label, [this, mode = QString(mode)] { openPicker(mode); }, Row{square}, 12);
    auto* text = new Text(label, TextStyle{11, colors::secondaryText}, {1, Qt::AlignHCenter});
    text->setMaximumWidth(cellWidth);
    return cellOf(tap, text);
}

QWidget* GroupMemberPreview::placeholderCell()
{
    return cellOf(new ShimmerWidget(48, 48, 12), new ShimmerWidget(36, 10, 4));
}

// Someone who leads the group passes whether or not viewing is forbidden; anyone else is stopped
// with a toast before a page opens.
void GroupMemberPreview::openMembers()
{
    if (!m_settings.leads() && m_settings.forbidViewMembers()) {
        ToastUtil::show("群管理员已禁止查看群成员列表");
        return;
    }
    showMembers();
}

Task<> GroupMemberPreview::showMembers()
{
    // The reload is unconditional, since members may have been changed on that page and its result
    // is not looked at.
    co_await ResponsiveUtil::push(this, Path("/group_members").with("groupId", m_settings.groupId()));
    m_reload();
}

Task<> GroupMemberPreview::openPicker(QString mode)
{
    const Path route = Path("/group_member_select").with("type", mode).with("groupId", m_settings.groupId());
    // The picker closes with true after a successful action, so leaving it any other way costs no
    // reload.
    if ((co_await ResponsiveUtil::push(this, route, m_settings.info())).json().isTrue())
        m_reload();
}

// Takes the member by value: the coroutine still needs it after its waits, when a rebuild may have
// removed the tapped cell.
Task<> GroupMemberPreview::tapMember(GroupMemberEntity member)
{
    const MemberTap tap = memberTapOf(member, m_settings.viewer(), m_settings.forbidAddFriend());
    if (tap == MemberTap::avatarOnly) {
        ToastUtil::show("群管理员已禁止普通成员互相添加好友");
        co_await showAvatar(member);
        co_return;
    }
    co_await routerProvider().push(profileRoute(member.memberUserId, tap == MemberTap::ownProfile));
    co_await refreshAvatar(member.memberUserId);
}

Task<> GroupMemberPreview::showAvatar(GroupMemberEntity member)
{
    // The picture in hand is the fallback for a successful but empty lookup, while a failed lookup
    // ends without a viewer. A fresh picture also starts replaceMembers(), which is not awaited,
    // so the viewer opens without waiting for the list.
    QString url = viewableAvatar(member.headImage, member.memberUserId);
    const auto found = GroupSettingsActions::instance().lookUpAvatar(member.memberUserId);
    if (!co_await succeeds(found))
        co_return;
    if (!found.result().isEmpty()) {
        url = viewableAvatar(found.result(), member.memberUserId);
        replaceMembers();
    }
    ResponsiveUtil::push(this, Path("/photo_viewer").with("url", url).with("canSave", "false"));
}

Task<> GroupMemberPreview::refreshAvatar(QString memberId)
{
    // A failed lookup comes out of orElse() empty and is treated like a member without an avatar:
    // no reload.
    if (!(co_await orElse(GroupSettingsActions::instance().lookUpAvatar(memberId))).isEmpty())
        m_reload();
}

Task<> GroupMemberPreview::replaceMembers()
{
    // The outcome is not looked at, so the reload follows a failure too.
    co_await succeeds(GroupSettingsActions::instance().replaceMembers(m_settings.groupId()));
    m_reload();
}

} // namespace ondrel
