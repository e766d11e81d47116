#pragma once

#include "core/common/task.h"

#include <QString>

#include <memory>

namespace ondrel {

/// Clears a chat's unread state and tells the server how far the user has read. Any number of overlapping calls make
/// the running one and one more, which outlive the marker.
class ReadMarker {
public:
    explicit ReadMarker(const QString& sessionId);

    /// A group's position goes to the server only when forced.
    void markRead(bool forceApi = false);

private:
    struct Run;

    std::shared_ptr<Run> m_run;
};

/// The same for the service's notices of `owner`, which the server counts by sequence number. It never fails.
Task<> markSystemNoticesRead(QString owner);

} // namespace ondrel
