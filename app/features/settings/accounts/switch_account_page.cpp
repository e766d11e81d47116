#include "features/settings/accounts/switch_account_page.h"

#include "core/common/lifetime.h"
#include "features/settings/accounts/switch_account_rules.h"
#include "services/account/current_user_notifier.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/people/avatar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int avatarSize = 48;

QWidget* currentBadge()
{
    return new Surface({colors::primary.faded(0.14), 10},
                       Row{Padding{8, 2}, new Text("当前", TextStyle{12, colors::primary, QFont::DemiBold})});
}

/// A card whose whole face takes the tap; the controls at its end lie over it.
QWidget* tappableCard(const QString& name, Action onTap, const Flex& content, ThemeColor border)
{
    auto* face = new Pressable(name, std::move(onTap), content, 14);
    return new Surface({colors::card, 14, border}, Row{face});
}

} // namespace

SwitchAccountPage::SwitchAccountPage()
{
    setAppBar(new CustomAppBar("切换账号"));
    setBody(new ScrollView(Column{Padding{16}, Spacing{12},
                                  new Text("本设备最多可保存 5 个账号，轻触切换", styles::secondary, wrapped), m_list,
                                  Stretch{}}));
    showAccounts();
    currentUserProvider().watch(this, [this](const auto&) { showAccounts(); });
    loadAccounts();
}

Task<> SwitchAccountPage::loadAccounts()
{
    m_accounts = co_await orElse(MultiAccountManager::getSavedAccounts());
    m_loaded = true;
    showAccounts();
}

void SwitchAccountPage::showAccounts()
{
    Column list{Spacing{12}};
    if (!m_loaded)
        list.add(Centered{new Spinner});
    for (const SavedAccount& account : std::as_const(m_accounts))
        list.add(card(account));
    if (m_loaded && m_accounts.size() < MultiAccountManager::maxAccounts)
        list.add(addTile());
    list.attachTo(m_list);
}

QWidget* SwitchAccountPage::card(const SavedAccount& account)
{
    const bool current = account.userId == currentUserId();
    const bool switching = m_switchingTo == account.userId;
    const QString title = SwitchAccountRules::titleOf(account);
    const QString subtitle = SwitchAccountRules::subtitleOf(account);

    QWidget* end = nullptr;
    if (current)
        end = currentBadge();
    else if (switching)
        end = new Text("切换中...", styles::secondary.in(colors::primary));
    else if (!SwitchAccountRules::canSwitchTo(account))
        end = new Text("已退出", styles::caption);
    QWidget* remove =
        current ? nullptr
                : new IconButton("close", "移除账号", [this, account] { onRemove(account); }, 18, colors::hint);
    auto* avatar = new OndrelAvatar({.avatarUrl = account.headImageThumb, .borderRadius = 10}, avatarSize);
    const Column names{Spacing{4}, new Text(title, styles::subtitle),
                       subtitle.isEmpty() ? nullptr : new Text(subtitle, styles::caption)};
    return tappableCard(
        title, [this, account] { onSwitch(account); },
        Row{Padding{14, 12, remove ? 8 : 14, 12}, Spacing{12}, avatar, Expanded{names}, Centered{end}, remove},
        current ? colors::primary : colors::divider);
}

QWidget* SwitchAccountPage::addTile()
{
    auto* plus = new Surface({colors::primary.faded(0.12), 10}, Row{Padding{12}, new Icon("add", 24, colors::primary)});
    return tappableCard(
        "添加账号", [this] { onAddAccount(); },
        Row{Padding{14, 12}, Spacing{12}, plus,
            Expanded{Column{Spacing{4}, new Text("添加账号", styles::subtitle),
                            new Text(SwitchAccountRules::addLine(int(m_accounts.size())), styles::caption)}},
            new Icon("chevron_right", 20, colors::hint)},
        colors::divider);
}

Task<> SwitchAccountPage::onSwitch(SavedAccount account)
{
    if (account.userId == currentUserId() || m_switchingTo)
        co_return;
    if (!SwitchAccountRules::canSwitchTo(account)) {
        routerProvider().push(Path("/login?mode=add").with("account", account.userName));
        co_return;
    }
    m_switchingTo = account.userId;
    showAccounts();
    const Finally idle(this, [this] {
        m_switchingTo.reset();
        showAccounts();
    });
    try {
        co_await CurrentUserNotifier::instance().switchAccount(account.userId,
                                                               [] { ToastUtil::show("正在切换账号..."); });
    } catch (const std::exception& error) {
        co_return ToastUtil::show("切换失败：" + errorText(error));
    }
    routerProvider().go("/");
}

Task<> SwitchAccountPage::onRemove(SavedAccount account)
{
    if (co_await ModalUtil::showConfirmDialog(this, "移除账号", SwitchAccountRules::removeQuestion(account)) != true)
        co_return;
    co_await MultiAccountManager::removeAccount(account.userId);
    co_await loadAccounts();
    ToastUtil::show("已移除");
}

void SwitchAccountPage::onAddAccount()
{
    if (m_accounts.size() >= MultiAccountManager::maxAccounts)
        return ToastUtil::show("最多保存 5 个账号");
    routerProvider().push("/login?mode=add");
}

} // namespace ondrel
