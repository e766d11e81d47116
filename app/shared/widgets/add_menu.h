#pragma once

#include "core/common/task.h"
#include "shared/kit/layout.h"

class QWidget;

namespace ondrel {

/// The menu of a list's add button: add a friend or a group, create a group and, in a narrow window, scan a code. On
/// the desktop the two forms open as dialogs over the window.
Task<> showAddMenu(QWidget* button);

/// The head of a tab's list: the logotype, and the add button that opens the menu.
Row listHeader();

} // namespace ondrel
