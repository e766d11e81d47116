/*
 * Holds one menu opener for the whole process; `openMenu()` does nothing while it is empty.
 */
#include "shared/kit/menu.h"

namespace ondrel {

namespace {

MenuPresenter& presenter()
{
    static MenuPresenter one;
    return one;
}

} // namespace

void setMenuPresenter(MenuPresenter presenter)
{
    // The parameter hides the function of the same name, hence the qualifier.
    ondrel::presenter() = std::move(presenter);
}

void openMenu(QWidget* context, QPoint place, QList<MenuItem> items)
{
    if (presenter())
        presenter()(context, place, std::move(items));
}

} // namespace ondrel
