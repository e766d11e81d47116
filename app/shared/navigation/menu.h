#pragma once

#include "core/common/task.h"
#include "shared/kit/menu.h"

namespace ondrel {

/// Opens a menu at `place` in `context`, inside the window. The chosen action runs once the menu has closed, and only
/// while `context` lives.
Task<> showMenu(QWidget* context, QPoint place, QList<MenuItem> items);

/// The same choices as a sheet from the bottom edge, above "取消".
Task<> showActionSheet(QWidget* context, QList<MenuItem> items, QString title = {});

} // namespace ondrel
