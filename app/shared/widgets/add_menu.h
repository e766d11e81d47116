#pragma once

#include "core/common/task.h"

class QWidget;

namespace ondrel {

/// The menu of a list's add button: add a friend or a group, create a group and, in a narrow window, scan a code. On
/// the desktop the two forms open as dialogs over the window.
Task<> showAddMenu(QWidget* button);

} // namespace ondrel
