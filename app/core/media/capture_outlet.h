#pragma once

// Private to core/media: the end of the live captures that hand what they take to a feed on the streaming thread.

#include "core/media/pipeline.h"

#include <mutex>

namespace ondrel {

/// Passes the pieces of a capture to its feed until it is shut. Once `shut` has returned the feed is never called
/// again, although the pipeline's threads run on for a while as it is torn down: the feed's target may go then.
template <class Piece>
class CaptureOutlet {
public:
    using Feed = std::function<void(const Piece& piece)>;

    explicit CaptureOutlet(Feed feed) : m_feed(std::move(feed)) {}

    /// On the streaming thread.
    void pass(const Piece& piece)
    {
        const std::scoped_lock lock(m_guard);
        if (m_feed)
            m_feed(piece);
    }

    void shut()
    {
        Feed gone;
        const std::scoped_lock lock(m_guard);
        gone = std::exchange(m_feed, nullptr);
    }

private:
    std::mutex m_guard;
    Feed m_feed;
};

/// Publishes on `failed`, once, the pipeline's error, or `ended` when the source stops of itself: a shared window that
/// closed, a device whose stream ended.
inline void reportStops(Pipeline& pipeline, const QObject* listener, const Stream<QString>& failed, QString ended)
{
    const auto told = std::make_shared<bool>(false);
    pipeline.failed.listen(listener, [&failed, told](const QString& reason) {
        if (!std::exchange(*told, true))
            failed.publish(reason);
    });
    pipeline.ended.listen(listener, [&failed, told, ended = std::move(ended)] {
        if (!std::exchange(*told, true))
            failed.publish(ended);
    });
}

} // namespace ondrel
