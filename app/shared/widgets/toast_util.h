#pragma once

#include <QString>

namespace ondrel {

class Navigator;

namespace ToastUtil {

/// One message at the top of the window for two seconds, in place of the one before. Nothing without a window.
void show(const QString& message);

/// The window's navigator; null while there is none.
Navigator* navigatorKey();

} // namespace ToastUtil

} // namespace ondrel
