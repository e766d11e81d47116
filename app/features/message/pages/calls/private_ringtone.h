#pragma once

#include "core/media/media_player.h"

namespace ondrel {

/// The ring of a one-to-one call, looped, for both the caller and the callee. Once stopped it never sounds again, not
/// even from a start that was still being prepared.
class PrivateRingtone : public QObject {
public:
    void start();
    void stop();

    bool isStopped() const { return m_stopped; }
    /// For tests: how often the ring has begun again from its start.
    int rounds() const { return m_rounds; }
    const MediaPlayer* player() const { return m_player; }

private:
    Task<> play();

    MediaPlayer* m_player = nullptr;
    TaskScope m_preparing;
    bool m_stopped = false;
    int m_rounds = 0;
};

} // namespace ondrel
