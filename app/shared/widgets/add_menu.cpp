/*
 * Offers the add actions of a list header and opens what the user picks. The same route serves
 * both layouts: on the desktop its page is put in a modal, elsewhere it is pushed on the router.
 */
#include "shared/widgets/add_menu.h"

#include "shared/kit/surface.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/modal.h"
#include "shared/navigation/responsive_util.h"

namespace ondrel {

namespace {

constexpr QSize formSize(560, 680);

void openForm(QWidget* context, const Path& route)
{
    if (ResponsiveUtil::isDesktop())
        showModal(context, getPageForRoute(route), {.size = formSize});
    else
        routerProvider().push(route);
}

} // namespace

Task<> showAddMenu(QWidget* button)
{
    QList<MenuItem> items{
        {"添加朋友/翎群", "assets/icons/common/add_friend.png", [button] { openForm(button, "/add_friend"); }},
        {"创建翎群", "assets/icons/common/create_group.png", [button] { openForm(button, "/create_group"); }},
    };
    if (!ResponsiveUtil::isDesktop())
        items.append({"扫一扫", "assets/icons/common/scan.png", [] { routerProvider().push("/scan_qr"); }});
    // The offsets build on the button's size: one 32 by 32 gives x -132 and y 34, so the menu
    // starts well to its left and 2 below it.
    return showMenu(button, {button->width() - 164, button->height() + 2}, items);
}

Row listHeader()
{
    auto* logo = sized(new Icon("assets/images/default/text_logo.png", 20, colors::text), 76, 20);
    auto* add = sized(new IconButton("assets/images/default/add.png", "添加", {}, 22, colors::text), 32, 32);
    // The button's own action is left empty: `pressed` opens the menu as the mouse goes down, not
    // on release.
    QObject::connect(add, &QAbstractButton::pressed, add, [add] { showAddMenu(add); });
    return Row{Padding{16, 14, 12, 6},
               Spacing{6},
               logo,
               new AssetImage("assets/images/default/signal_icon.png", {13, 13}),
               Stretch{},
               add};
}

} // namespace ondrel
