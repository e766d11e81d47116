#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

struct MenuItem {
    QString label;
    QString icon;
    Action onTap;
    bool destructive = false;
    /// A menu draws a line above it.
    bool separated = false;
    /// The icon's colour where it is not the row's own, such as a green phone in a sheet.
    ThemeColor tint = colors::none;
};

/// How the kit's own controls (a field's editing commands, a text's "复制") open a menu at `place` in `context`. Menus
/// are pop-overs, which the navigation owns, so the navigation sets it; until then the controls open none.
using MenuPresenter = std::function<void(QWidget* context, QPoint place, QList<MenuItem> items)>;
void setMenuPresenter(MenuPresenter presenter);
void openMenu(QWidget* context, QPoint place, QList<MenuItem> items);

} // namespace ondrel
