#pragma once

#include "core/common/task.h"

#include <QImage>

namespace ondrel::QrCode {

enum class Correction { Low, Medium, Quartile, High };

/// The code as black on white with one pixel a module and no quiet zone: draw it scaled without smoothing, inside a
/// light margin. Null when the text is empty or too long. A code with a logo on it needs `Correction::High`.
QImage encode(const QString& text, Correction correction = Correction::Medium);

/// The text of the first code in the picture, read off the UI thread; none when there is no readable code.
Task<std::optional<QString>> decode(QImage picture);

/// The same for a picture file. Fails when the file is no picture.
Task<std::optional<QString>> decodeFile(QString path);

} // namespace ondrel::QrCode
