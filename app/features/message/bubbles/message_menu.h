#pragma once

#include "features/message/bubbles/bubble_inputs.h"
#include "shared/navigation/menu.h"

namespace ondrel {

/// A call record, and a video while it is uploaded, has no menu and cannot be selected.
bool hasMessageMenu(const ChatMessage& message);

/// What the user may do with the message. The actions keep their own copies of everything.
QList<MenuItem> messageMenuItems(const BubbleInputs& inputs, const BubbleCallbacks& callbacks);

void copyText(const QString& text);

} // namespace ondrel
