/*
 * Photographs the app's frame and shared parts: the main tabs, the splash page, dialogs, menus and
 * form controls. The dialogs are opened by direct calls, not by way of the pages that use them,
 * and each is closed before the next so that the pictures do not overlap.
 */
#include "shared/kit/status_view.h"
#include "shared/kit/tabs.h"
#include "shared/navigation/menu.h"
#include "shared/providers/shell_providers.h"
#include "shared/update/update_dialog.h"
#include "shared/widgets/account/password_strength_indicator.h"
#include "shared/widgets/images/shimmer_widget.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/money/pay_password_dialog.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"
#include "shared/widgets/window/app_scaffold.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MainPage)
{
    launchSignedIn(GetParam());
    shot("main");
    // The tab is set through its provider, so the test does not depend on how either window width
    // lays out the navigation.
    currentTabProvider().set(1);
    shot("main-contacts");
    currentTabProvider().set(2);
    shot("main-discover");
    // The splash page is put on the navigator as a layer of its own and covers the main page.
    routerProvider().navigator()->push(pageLayer(getPageForRoute("/splash")));
    shot("splash");
}

TEST_P(Shots, Dialogs)
{
    launchSignedIn(GetParam());
    ModalUtil::showConfirmDialog(nullptr, "退出登录", "退出后不会删除任何历史数据，下次登录依然可以使用本账号。");
    shot("dialog-confirm");
    click("取消");
    ModalUtil::showInputDialog(nullptr, "自动回复", "请输入自动回复的内容", 200, "在开会，稍后回复你 🙂", 4);
    shot("dialog-input");
    click("取消");
    // The same items fill the menu and the action sheet, so the two pictures can be compared. Only
    // the delete entry sets the last flag.
    const QList<MenuItem> items{{"复制", "content_copy"}, {"转发", "shortcut"}, {"删除", "delete_outline", {}, true}};
    showMenu(mainWindow(), {200, 200}, items);
    // Shown while the menu is open, so one picture holds both.
    ToastUtil::show("已复制文本");
    shot("menu");
    press(Qt::Key_Escape);
    showActionSheet(mainWindow(), items);
    shot("sheet");
    press(Qt::Key_Escape);
    PayPasswordDialog::show(nullptr, "¥88.00");
    type("123");
    shot("pay-password");
    press(Qt::Key_Escape);
    UpdateDialog::show({"2.1.0", "· 打开聊天更快了\n· 修复了若干问题"});
    shot("update");
    click("以后再说");
    // Lets the update dialog finish closing before the overlay appears.
    settle();
    // The overlay needs a name: an unnamed temporary would be destroyed at the end of this line,
    // before the picture.
    const LoadingOverlay busy("登录中…");
    shot("loading");
}

TEST_P(Shots, Controls)
{
    launchSignedIn(GetParam());
    // The strength bar and the status view need a call to give them something to show, so they are
    // made ahead of the page; most of the other controls are built in place.
    auto* strength = new PasswordStrengthIndicator;
    strength->setPassword("abc123");
    auto* status = new StatusView;
    status->showError("网络连接异常，请检查网络设置", {});
    const QWidgetList rows{new SettingListTile("聊天背景", {}), new AppSwitchTile("置顶聊天", true, {}),
                           new AppSwitchTile("消息免打扰", false, {})};

    auto* page = new AppScaffold({.showTopBackground = true});
    page->setAppBar(new CustomAppBar("控件"));
    page->setBody(Column{Padding{16, 0}, Spacing{10}, new SearchBarWidget("用户ID/靓号", {[] {}, true, false}),
                         new Tabs({"全部", "图片", "文件"}, Tabs::Look::Segmented),
                         new TextField("请输入密码", {.icon = "lock_outline", .password = true}), strength,
                         new SettingGroupCard(rows, {}, true, 16), new ShimmerWidget(-1, 14, 7), status});
    routerProvider().navigator()->push(pageLayer(page));
    shot("controls");
}

} // namespace ondrel::test
