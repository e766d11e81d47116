#pragma once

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

} // namespace ondrel
