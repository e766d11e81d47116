#pragma once

#include "core/common/task.h"

#include <QString>

class QWidget;

namespace ondrel {

class Navigator;

namespace ToastUtil {

/// One message at the top of the window for two seconds, in place of the one before: the main window, or a window with
/// a navigator of its own (a meeting's) while that is the active one. Nothing without a window.
void show(const QString& message);
/// The same in the window of `context`, which may be a meeting's own.
void showIn(QWidget* context, const QString& message);

/// Awaits `work`, then shows `done`, or `failed` followed by the error. True when it succeeded. It shows the outcome
/// also when the page that began the work has closed meanwhile.
Task<bool> report(Task<> work, QString done, QString failed);

/// The window's navigator; null while there is none.
Navigator* navigatorKey();

} // namespace ToastUtil

} // namespace ondrel
