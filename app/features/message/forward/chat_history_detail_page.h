#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

/// The messages of a merged record, read-only.
class ChatHistoryDetailPage : public AppScaffold {
public:
    ChatHistoryDetailPage(const QString& title, const QList<Json>& list);
};

} // namespace ondrel
