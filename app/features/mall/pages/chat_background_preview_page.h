#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// A chat background on sale over the whole page, with a sample message on it, and "购买". It has no route: the
/// background tab pushes it onto its own navigator.
class ChatBackgroundPreviewPage : public AppScaffold {
public:
    ChatBackgroundPreviewPage(Json decoration, QString levelLabel);

private:
    Json m_decoration;
    QString m_levelLabel;
};

} // namespace ondrel
