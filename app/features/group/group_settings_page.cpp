/*
 * Builds every row once in the constructor and afterwards changes only texts, switch values and
 * visibility, as `m_settings` announces changes. The text edits share one path: ask in a dialog,
 * send the change through GroupSettingsActions, report it in a toast, and on success write the new
 * value into `m_settings`. `follow` carries that value back to the rows that show it, and
 * `present` decides which rows are visible. A successful join, a member change in this group and
 * results from pushed pages lead to `reload`. Joining keeps its own state in `m_joinFormOpen` and
 * `m_joining`.
 */
#include "features/group/group_settings_page.h"

#include "features/group/group_card_share.h"
#include "features/group/group_join_form.h"
#include "features/group/group_member_preview.h"
#include "features/group/group_upgrade_sheet.h"
#include "services/account/account_providers.h"
#include "services/dispatch/frame_dispatcher.h"
#include "services/groups/group_settings_actions.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/people/vip_name_text.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>

namespace ondrel {

namespace {

// The same limit goes to the three input dialogs: group name, remark and own nickname.
constexpr int nameLimit = 20;

/// A row gives up width before the page widens: its texts end in an ellipsis or wrap.
QWidget* shrinkable(QWidget* row)
{
    // Ignored makes the layout disregard the row's preferred width, so a long name cannot push the
    // page wider than its window.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Wrapped text needs more height as the width shrinks. The flag is set before setSizePolicy
    // because the widget takes a copy of the policy.
    policy.setHeightForWidth(true);
    row->setSizePolicy(policy);
    return row;
}

QWidget* card(const QWidgetList& rows)
{
    return new SettingGroupCard(rows, {16, 0}, true, 16);
}

/// Rows of a card that are shown or hidden as one, with the card's dividers between them, and above them when they
/// follow other rows.
QWidget* block(const QWidgetList& rows, bool follows)
{
    Column column;
    for (QWidget* row : rows) {
        // With two rows, `follows` false gives row, divider, row, and true gives divider, row,
        // divider, row. The leading divider belongs to the block, so it disappears together with
        // the block.
        if (follows || row != rows.first())
            column.add(divider(Qt::Horizontal, 16));
        column.add(row);
    }
    return column.toWidget();
}

/// A card of `block`s.
QWidget* cardOfBlocks(const QWidgetList& blocks)
{
    // Passes false where `card` passes true, because the blocks already bring their own dividers.
    return new SettingGroupCard(blocks, {16, 0}, false);
}

} // namespace

// The join form is created before the body because `buildBottom` places it there. Its callbacks
// run only later, when the user acts on the form.
GroupSettingsPage::GroupSettingsPage(const QString& groupId)
    : m_settings(groupId),
      m_joinForm(new GroupJoinForm(
          [this] {
              m_joinFormOpen = false;
              present();
          },
          [this](const QString& reason) { join(reason); }))
{
    auto* bar = new CustomAppBar("群聊设置");
    m_upgrade = new Pressable(
        "群升级", [this] { upgrade(); },
        Row{Padding{8, 4}, Spacing{4}, new Icon("assets/icons/chat/update_group.png", 14, colors::warning),
            new Text("群升级", styles::secondary.in(colors::warning))});
    bar->addAction(m_upgrade);
    setAppBar(bar);
    // Fills the row pointers that `present` dereferences. Most of them are null until then, so
    // this has to come before the first `present`.
    setBody(buildContent());
    m_settings.changed.listen(this, [this] { present(); });
    // The server's refusal, as a request that speaks for itself would show it; the rows keep their fallbacks.
    m_settings.refused.listen(this, [](const QString& refusal) { ToastUtil::show(refusal); });
    // Two conditions in `present` do not come from `m_settings`: the launch value for the upgrade
    // button and the desktop layout for the send button. Each needs its own listener.
    isLaunchProvider().listen(this, [this] { present(); });
    desktopLayoutProvider().listen(this, [this] { present(); });
    FrameDispatcher::instance().groupMembersChanged.listen(this, [this](const QString& groupId) {
        // The signal names the group it is about, and other groups are ignored. The comparison
        // uses the id held by `m_settings`, since the constructor's argument may carry "group_".
        if (groupId == m_settings.groupId())
            reload();
    });
    present();
    reload();
}

void GroupSettingsPage::present()
{
    // Each state leaves one way in or out: a member sees either dissolve or quit, by ownership,
    // and a non-member sees either the join button or the open form.
    const bool member = !m_settings.isNonMember();
    m_upgrade->setVisible(m_settings.isOwner() && isLaunchProvider().get() == 0);
    m_manage->setVisible(m_settings.leads());
    for (QWidget* part : m_memberParts)
        part->setVisible(member);
    // The share row is a block inside the history card, so it is set separately: the group's rule
    // can hide it while the card's other rows stay.
    m_share->setVisible(member && m_settings.allowShareCard());
    m_send->setVisible(member && !ResponsiveUtil::isDesktop());
    m_dissolve->setVisible(member && m_settings.isOwner());
    m_quit->setVisible(member && !m_settings.isOwner());
    m_joinForm->setVisible(!member && m_joinFormOpen);
    m_join->setVisible(!member && !m_joinFormOpen);
}

void GroupSettingsPage::follow(QWidget* owner, const Action& refresh)
{
    // The rows are built with empty texts and switches off, so the direct call below is what first
    // fills them. Listening alone would leave them blank until the next change.
    m_settings.changed.listen(owner, refresh);
    refresh();
}

void GroupSettingsPage::reload()
{
    // The task is not awaited. Its outcome reaches the page through `changed` and `refused`.
    m_settings.load();
}

QWidget* GroupSettingsPage::buildContent()
{
    const QString groupId = m_settings.groupId();
    // Turns a route into a tap handler. The handler copies the route and the flag, because it is
    // called long after this function has returned.
    const auto open = [this](Path route, bool onlyOnTrue = false) {
        return [this, route, onlyOnTrue] { openThenReload(route, onlyOnTrue); };
    };
    const Path editInfo = Path("/edit_group_info").with("groupId", groupId);
    auto* preview = new GroupMemberPreview(m_settings, [this] { reload(); });

    m_manage = card({tile("群管理", open(Path("/group_admin").with("groupId", groupId)))});
    // Built as a block of its own because it is one of `m_memberParts`: a non-member still sees
    // the group name and the notice in the same card, but neither the QR code nor the number.
    QWidget* numbers = block(
        {
            tile(
                "群二维码",
                [this, groupId] {
                    // The invite rule is read at the tap, not when the row is built, since a load
                    // may have changed it in between.
                    ResponsiveUtil::push(
                        this,
                        Path("/group_qr").with("groupId", groupId).with("isAllowInvite", m_settings.allowInvite()));
                },
                {}, {}, new Icon("qr_code", 18, colors::hint)),
            tile(
                "群号", [this] { copyNumber(m_settings.number()); }, [this] { return m_settings.number(); }, {},
                new Icon("content_copy", 14, colors::hint), false),
        },
        true);
    QWidget* namesCard = cardOfBlocks({
        block({tile(
                   "群名称", [this] { rename(); }, [this] { return m_settings.name(); }),
               tile("群公告", open(Path("/group_notice_list").with("groupId", groupId)), {},
                    [this] { return m_settings.notice(); })},
              false),
        numbers,
    });
    // Tall enough for both lines of the notice.
    namesCard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QWidget* ownNames = card({
        tile(
            "群名备注", [this] { editRemark(); }, [this] { return m_settings.remark(); }),
        tile(
            "我在本群的昵称", [this] { editNickname(); }, [this] { return m_settings.myNickname(); }),
        tile("修改群聊资料", open(editInfo, true)),
    });
    QWidget* switches = card({switchTile("置顶聊天", true), switchTile("消息免打扰", false)});
    m_share = block({tile("分享该群聊", [this] { share(); })}, true);
    QWidget* history = cardOfBlocks({
        block({tile("清空聊天记录", [this] { clearHistory(); }),
               tile("查找聊天记录",
                    [this] {
                        ResponsiveUtil::push(this,
                                             Path("/search_chat_history").with("sessionId", m_settings.sessionId()));
                    })},
              false),
        m_share,
    });
    m_memberParts = {numbers, ownNames, switches, history};

    Column column{Padding{0, 4, 0, 32},
                  Spacing{12},
                  card({buildCard()}),
                  m_manage,
                  card({preview}),
                  namesCard,
                  ownNames,
                  switches,
                  history};
    column.add(card({tile("投诉举报", [this] {
        ResponsiveUtil::push(this, Path("/complaint_initiate")
                                       .with("name", m_settings.info().firstFilled("name").text("群聊"))
                                       .with("id", m_settings.groupId())
                                       .with("type", 2));
    })}));
    column.add(buildBottom());
    column.add(Stretch{});
    return new ScrollView(column);
}

QWidget* GroupSettingsPage::buildCard()
{
    auto* avatar = new OndrelAvatar({}, 52);
    auto* name = new VipNameText({}, styles::subtitle);
    auto* id = new Text({}, styles::secondary);
    // A tap target inside the larger one: the number copies itself, the rest of the card opens the
    // editor. The stretch beside it keeps the target as narrow as its content.
    auto* idLine = new Pressable(
        "复制群号", [this] { copyNumber(m_settings.number()); },
        Row{Padding{0, 1, 2, 1}, Spacing{5}, id, new Icon("content_copy", 12, colors::hint)}, 4);
    auto* groupCard = new Pressable(
        "修改群聊资料",
        [this] { openThenReload(Path("/edit_group_info").with("groupId", m_settings.groupId()), true); },
        Row{Padding{16, 14}, Spacing{14}, avatar,
            Expanded{Column{Stretch{}, Spacing{4}, name, Row{idLine, Stretch{}}, Stretch{}}},
            new Icon("chevron_right", 18, colors::hint)},
        15);
    // The listener is bound to the card, and the captured widgets sit inside that card, so the
    // refresh does not outlive what it writes to.
    follow(groupCard, [=, this] {
        avatar->setSpec(
            {.avatarUrl = m_settings.avatar(), .name = m_settings.shownName(), .isGroup = true, .borderRadius = 12});
        name->setSpec(
            {.name = m_settings.shownName(), .vipLevel = m_settings.level(), .isLiang = m_settings.isLiang()});
        id->setText("ID: " + m_settings.number());
    });
    return shrinkable(groupCard);
}

QWidget* GroupSettingsPage::tile(const QString& title, Action onTap, std::function<QString()> trailing,
                                 std::function<QString()> subtitle, QWidget* trailingWidget, bool chevron)
{
    // The value and the subtitle come as functions, not strings, so that each refresh reads the
    // current state. A missing function leaves a null pointer and no text in the row.
    auto* value = trailing ? new Text({}, styles::body.in(colors::secondaryText)) : nullptr;
    auto* under = subtitle ? new Text({}, styles::secondary, {2}) : nullptr;
    if (value)
        value->setMaximumWidth(150);
    auto* row =
        new Pressable(title, std::move(onTap),
                      Row{Padding{16, 14}, Spacing{8},
                          Expanded{Column{Spacing{4}, new Text(title, {15, colors::text, QFont::Medium}), under}},
                          value, trailingWidget, chevron ? new Icon("chevron_right", 18, colors::hint) : nullptr},
                      15);
    shrinkable(row);
    // Copies both functions into the handler, since the parameters end with this call. A row with
    // neither has nothing to refresh and gets no listener.
    if (value || under)
        follow(row, [=] {
            if (value)
                value->setText(trailing());
            if (under)
                under->setText(subtitle());
        });
    return row;
}

QWidget* GroupSettingsPage::switchTile(const QString& title, bool top)
{
    // One flag picks both what a tap changes and what the tile shows: true is the pin, false is
    // the mute. The two uses must agree, or a tap would move the other switch.
    auto* tile = new AppSwitchTile(title, false, [this, top](bool on) { setSwitch(top, on); });
    follow(tile, [this, tile, top] { tile->setValue(top ? m_settings.isTop() : m_settings.isDnd()); });
    return tile;
}

QWidget* GroupSettingsPage::buildBottom()
{
    // Sends nothing itself: it closes this page.
    m_send = new Button("发送消息", [this] { ResponsiveUtil::pop(this); }, {.kind = ButtonKind::Tonal, .height = 46});
    const ButtonStyle danger{.kind = ButtonKind::Filled, .height = 46, .color = colors::danger};
    // Both red buttons run the same `leave`, which decides by ownership at the tap whether to
    // dissolve or to quit.
    m_dissolve = new Button("解散群聊", [this] { leave(); }, danger);
    m_quit = new Button("退出群聊", [this] { leave(); }, danger);
    m_join = new Button("加入群聊", [this] { startJoin(); }, {.height = 46});
    return Column{Padding{16, 8}, Spacing{12}, m_send, m_dissolve, m_quit, m_join, m_joinForm}.toWidget();
}

Task<> GroupSettingsPage::setSwitch(bool top, bool on)
{
    GroupSettingsActions& actions = GroupSettingsActions::instance();
    // Must be read before the new value is shown. If the pin is off and is turned on, the tile
    // shows on at once, and a failed request puts it back to this saved off.
    const bool before = top ? m_settings.isTop() : m_settings.isDnd();
    top ? m_settings.showTop(on) : m_settings.showDnd(on);
    const QString done = top ? (on ? "已置顶聊天" : "已取消置顶") : (on ? "已开启免打扰" : "已关闭免打扰");
    const auto change = top ? actions.setTop(m_settings.groupId(), on) : actions.setDnd(m_settings.groupId(), on);
    if (!co_await ToastUtil::report(change, done, "操作失败: "))
        top ? m_settings.showTop(before) : m_settings.showDnd(before);
}

Task<> GroupSettingsPage::rename()
{
    const auto name = co_await ModalUtil::showInputDialog(this, "修改群名称", "请输入新群名称", nameLimit,
                                                          m_settings.info().firstFilled("name", "groupName").text());
    // Both a dismissed dialog and an empty name end here, so a group cannot be renamed to nothing
    // from this page.
    if (!name || name->isEmpty())
        co_return;
    // The information is handed over only when the server sent it. What came from memory or the
    // store is replaced by an empty Json, so the action does not mistake it for the server's.
    const auto change = GroupSettingsActions::instance().rename(
        m_settings.groupId(), *name, m_settings.infoIsServers() ? m_settings.info() : Json());
    // Unlike the switches, the new name is shown only after the request succeeded, so there is
    // nothing to put back on failure.
    if (co_await ToastUtil::report(change, "群名称修改成功", "修改群名称失败: "))
        m_settings.showName(*name);
}

Task<> GroupSettingsPage::editRemark()
{
    const auto remark =
        co_await ModalUtil::showInputDialog(this, "修改群名备注", "请输入群名备注", nameLimit, m_settings.remark());
    // Only a dismissed dialog stops here. An empty remark goes through and removes the old one,
    // after which the card shows the group's own name again.
    if (!remark)
        co_return;
    const auto change = GroupSettingsActions::instance().setRemark(
        m_settings.groupId(), *remark, m_settings.infoIsServers() ? m_settings.info() : Json());
    if (co_await ToastUtil::report(change, "群名备注修改成功", "修改失败: "))
        m_settings.showRemark(*remark);
}

Task<> GroupSettingsPage::editNickname()
{
    // The ban binds ordinary members only; the owner and managers pass. It is checked before the
    // dialog opens, so nobody types a nickname that will be turned down here.
    if (!m_settings.leads() && m_settings.forbidModifyNick()) {
        ToastUtil::show("群主/管理员已禁止普通成员修改群昵称");
        co_return;
    }
    const auto nickname = co_await ModalUtil::showInputDialog(this, "修改我在本群的昵称", "请输入新的群内昵称",
                                                              nameLimit, m_settings.myNickname());
    if (!nickname || nickname->isEmpty() || currentUserId().isEmpty())
        co_return;
    const auto change = GroupSettingsActions::instance().setMyNickname(
        m_settings.groupId(), *nickname, m_settings.infoIsServers() ? m_settings.info() : Json());
    if (co_await ToastUtil::report(change, "群内昵称修改成功", "修改失败: ")) {
        m_settings.showMyNickname(*nickname);
        // The nickname is shown at once and then followed by a fresh load, which the name and the
        // remark do without.
        reload();
    }
}

void GroupSettingsPage::copyNumber(const QString& number)
{
    // An empty number leaves the clipboard as it was and shows no toast that claims a copy.
    if (number.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(number);
    ToastUtil::show("群号已复制");
}

Task<> GroupSettingsPage::openThenReload(Path route, bool onlyOnTrue)
{
    // Resumes with the result of the pushed page. With `onlyOnTrue`, only a boolean true reloads,
    // so leaving the editor without such a result costs no load. The route is taken by value
    // because the coroutine outlives the call that started it.
    const Payload result = co_await ResponsiveUtil::push(this, route);
    if (!onlyOnTrue || result.json().isTrue())
        reload();
}

Task<> GroupSettingsPage::clearHistory()
{
    const QString content = "确认删除群聊'" + m_settings.info()["name"].text() + "'的聊天记录吗?";
    // Anything but an explicit yes stops here. The ids are checked after the dialog, since the
    // account may have changed while it was open.
    if (co_await ModalUtil::showConfirmDialog(this, "提示", content, "确认", true) != true ||
        m_settings.groupId().isEmpty() || currentUserId().isEmpty())
        co_return;
    co_await ToastUtil::report(GroupSettingsActions::instance().clearHistory(m_settings.groupId()), "聊天记录已清空",
                               "清空失败: ");
}

Task<> GroupSettingsPage::leave()
{
    // Read once, before the dialog, so that the question, the request and the toast speak of the
    // same act even if the role changes while the dialog is open.
    const bool dissolve = m_settings.isOwner();
    const QString content = dissolve ? "确认要解散群聊'" + m_settings.info()["name"].text() + "'吗?"
                                     : QString("退出群聊后将不再接受群里的消息，确认退出吗?");
    if (co_await ModalUtil::showConfirmDialog(this, dissolve ? "确认解散" : "确认退出", content,
                                              dissolve ? "解散" : "退出", true) != true ||
        m_settings.groupId().isEmpty())
        co_return;
    if (!co_await ToastUtil::report(GroupSettingsActions::instance().leave(m_settings.groupId(), dissolve),
                                    dissolve ? "您解散了群聊" : "您退出了群聊", "操作失败: "))
        co_return;
    // Reached only after success. The selections are cleared before going to "/", so that the
    // shell does not keep pointing at the group just left.
    selectedContactIdProvider().set(std::nullopt);
    selectedContactRouteProvider().set(std::nullopt);
    selectedSessionIdProvider().set(std::nullopt);
    routerProvider().go("/");
}

void GroupSettingsPage::startJoin()
{
    // A group without approval is joined directly with an empty reason. Otherwise the form opens
    // with a suggestion: the nickname Lin gives "我是 Lin，申请加入群聊".
    if (!m_settings.needsApproval()) {
        join({});
        return;
    }
    const auto user = currentUserProvider().get();
    m_joinForm->suggest("我是 " + (user ? user->nickname : QString()) + "，申请加入群聊");
    m_joinFormOpen = true;
    present();
}

Task<> GroupSettingsPage::join(QString reason)
{
    // The join button and the form both lead here. A second tap while a request runs is dropped,
    // so only one request is under way at a time.
    if (m_joining)
        co_return;
    m_joining = true;
    m_joinForm->setBusy(true);
    // Runs on each way out, including the early return after an error, so the form cannot stay
    // busy.
    const Finally done(this, [this] {
        m_joining = false;
        m_joinForm->setBusy(false);
    });
    const bool approval = m_settings.needsApproval();
    try {
        const bool joined = co_await GroupSettingsActions::instance().join(m_settings.groupId(), approval, reason);
        // Both answers count as success: true means the account is in, false that the request
        // waits for approval. Either way the form closes and the group is loaded again.
        ToastUtil::show(joined ? "成功加入群聊" : "申请已提交，等待群主/管理员审核");
    } catch (const std::exception& error) {
        ToastUtil::show("操作失败: " + errorText(error));
        // Returns before the form is closed, so an open form stays for another try.
        co_return;
    }
    m_joinFormOpen = false;
    present();
    reload();
}

Task<> GroupSettingsPage::upgrade()
{
    // The button is hidden from others by `present`, but ownership is checked again at the tap.
    if (!m_settings.isOwner()) {
        ToastUtil::show("仅群主可操作群升级");
        co_return;
    }
    const Payload raised = co_await showModal(this, new GroupUpgradeSheet(m_settings.groupId()),
                                              {.placement = Placement::BottomSheet, .size = {0, 380}, .radius = 20});
    // The sheet answers true when the group was raised; closing it otherwise leaves the page as it
    // is.
    if (raised.json().isTrue())
        reload();
}

void GroupSettingsPage::share()
{
    shareGroupCard(this, m_settings.groupId(), m_settings.info(), true);
}

} // namespace ondrel
