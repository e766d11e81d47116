#pragma once

#include "core/common/state.h"

#include <QJsonObject>

#include <optional>

namespace ondrel {

/// Tells the open chat of a group that its pinned message has changed; none means that it was unpinned.
class GroupTopMessageNotifier : public Stream<QString, std::optional<QJsonObject>> {
public:
    static GroupTopMessageNotifier& instance();

    /// Also stores it, for the chat's next opening.
    void notifyTopMessageChanged(const QString& groupId, const std::optional<QJsonObject>& topMessage) const;
};

} // namespace ondrel
