#pragma once

#include "core/common/clock.h"

#include <ctime>

namespace ondrel::test {

/// The processor time on a clock, by default this thread's. A busy machine does not add to it.
inline double workedMs(clockid_t clock = CLOCK_THREAD_CPUTIME_ID)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// The longest stretch in which the UI thread worked without a turn of its event loop.
class StallMeter {
public:
    StallMeter() { m_tick.every(1ms); }

    double longestMs() const { return m_longest; }

private:
    double m_lastTick = workedMs();
    double m_longest = 0;
    Timer m_tick{[this] {
        const double now = workedMs();
        m_longest = std::max(m_longest, now - std::exchange(m_lastTick, now));
    }};
};

} // namespace ondrel::test
