#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace ondrel {

using namespace std::chrono_literals;

/// The wall clock in epoch milliseconds.
qint64 nowMs();

/// Wrap every long wait (about a second and more: heartbeats, time-outs, polls, countdowns) in this, so that tests can
/// speed it up.
std::chrono::milliseconds scaled(std::chrono::milliseconds duration);
void setTimeScale(double factor);
/// `scaled` for a limit on real input and output, which no test can speed up beyond a point.
std::chrono::milliseconds networkDeadline(std::chrono::milliseconds limit);

/// A timer that is a member of its owner and so ends with it.
class Timer {
public:
    explicit Timer(std::function<void()> action) { m_timer.callOnTimeout(std::move(action)); }

    /// Fires once after `wait`; calling it again starts the wait anew.
    void once(std::chrono::milliseconds wait) { start(wait, true); }
    void every(std::chrono::milliseconds interval) { start(interval, false); }
    void stop() { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

private:
    void start(std::chrono::milliseconds interval, bool singleShot)
    {
        m_timer.setSingleShot(singleShot);
        m_timer.start(interval);
    }

    QTimer m_timer;
};

} // namespace ondrel
