#pragma once

#include "shared/theme/theme.h"

#include <QWidget>

namespace ondrel {

/// The premium number plaza, the mall's first tab, in the colours the mall gives it.
QWidget* numberPlazaTab(ThemeColor card, ThemeColor title, ThemeColor subtitle);

} // namespace ondrel
