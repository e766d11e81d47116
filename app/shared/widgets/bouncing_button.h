#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

/// The large main button of a form, which shrinks noticeably while it is pressed. Without an action it is inactive.
class BouncingButton : public Button {
public:
    BouncingButton(const QString& label, Action onTap, int height = 48)
        : Button(label, onTap, {.height = height, .textSize = 16, .pressedScale = 0.95})
    {
        setEnabled(bool(onTap));
    }
};

} // namespace ondrel
