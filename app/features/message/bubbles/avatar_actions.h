#pragma once

#include "features/message/bubbles/bubble_inputs.h"

#include <QPoint>

class QWidget;

namespace ondrel {

/// Opens the sender's profile at `place` on the host, or only the avatar where the group keeps its members apart.
Task<> handleAvatarTap(QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks, QPoint place);

} // namespace ondrel
