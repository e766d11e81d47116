#include "shared/widgets/add_menu.h"

#include "shared/kit/menu.h"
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
        {"创建翎群", "assets/icons/common/create_graop.png", [button] { openForm(button, "/create_group"); }},
    };
    if (!ResponsiveUtil::isDesktop())
        items.append({"扫一扫", "assets/icons/common/scan.png", [] { routerProvider().push("/scan_qr"); }});
    return showMenu(button, {button->width() - 164, button->height() + 2}, items);
}

} // namespace ondrel
