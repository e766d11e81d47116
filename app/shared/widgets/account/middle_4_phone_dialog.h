#pragma once

#include "core/common/task.h"

class QWidget;

namespace ondrel::Middle4PhoneDialog {

/// Asks for the four digits that a number such as "138****5678" hides, and gives the whole number.
Task<std::optional<QString>> show(QWidget* context, QString maskedPhone);

} // namespace ondrel::Middle4PhoneDialog
