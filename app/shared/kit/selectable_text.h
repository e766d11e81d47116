#pragma once

#include "shared/theme/theme.h"

class QWidget;

namespace ondrel {

/// Plain wrapped text that the user can select and copy.
QWidget* selectableText(const QString& text, TextStyle style);

} // namespace ondrel
