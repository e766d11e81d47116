#pragma once

#include "shared/kit/surface.h"

namespace ondrel {

/// What a desktop pane shows while nothing is selected in its list.
class DesktopEmptyPanel : public Surface {
public:
    DesktopEmptyPanel(const QString& iconAsset, const QString& title, const QString& subtitle);
};

} // namespace ondrel
