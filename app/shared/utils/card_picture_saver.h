#pragma once

#include "core/common/task.h"

#include <QByteArray>

namespace ondrel {

/// Saves the PNG picture of a QR card, named `prefix` and the time: on the desktop where the user picks, else into the
/// Pictures folder, and tells the outcome by a toast; `savedToAlbum` is the card's own. Nothing when the user cancels.
Task<> saveCardPicture(QByteArray png, QString prefix, bool desktop, QString savedToAlbum);

} // namespace ondrel
