#pragma once

#include "shared/kit/buttons.h"

// The pieces of the security pages' forms.
namespace ondrel::security {

inline const ButtonStyle mainButton{.height = 46, .textSize = 15};

/// A field under its label.
QWidget* labelled(const QString& label, QWidget* field);

} // namespace ondrel::security
