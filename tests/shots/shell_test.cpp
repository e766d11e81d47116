#include "shared/kit/menu.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"
#include "shots/shots.h"

namespace ondrel::test {

TEST_P(Shots, MainPage)
{
    launchSignedIn(GetParam());
    shot("main");
    currentTabProvider().set(1);
    shot("main-contacts");
    currentTabProvider().set(2);
    shot("main-discover");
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
    const QList<MenuItem> items{{"复制", "content_copy"}, {"转发", "shortcut"}, {"删除", "delete_outline", {}, true}};
    showMenu(mainWindow(), {200, 200}, items);
    ToastUtil::show("已复制文本");
    shot("menu");
    press(Qt::Key_Escape);
    showActionSheet(mainWindow(), items);
    shot("sheet");
}

} // namespace ondrel::test
