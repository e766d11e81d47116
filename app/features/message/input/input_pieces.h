#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

struct InputQuote;

/// The asset path of one of the chat's icons.
QString chatIcon(const QString& name);

/// A tool of the desktop bar, or a toggle of the narrow one.
IconButton* toolIcon(const QString& icon, const QString& name, Action onTap, int iconSize = 19);

/// The desktop bar's "发送".
Pressable* sendButton(Action onTap);

/// Shows what is being answered, with a cross that drops it.
QWidget* quoteStrip(const InputQuote& quote, bool withGlyph, Action onCancel);

} // namespace ondrel
