#include "core/common/clock.h"

#include <QDateTime>

#include <atomic>

namespace ondrel {

namespace {
std::atomic<double> timeScale = 1.0;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::chrono::milliseconds scaled(std::chrono::milliseconds duration)
{
    return std::chrono::ceil<std::chrono::milliseconds>(duration * timeScale.load());
}

void setTimeScale(double factor)
{
    timeScale = factor;
}

std::chrono::milliseconds networkDeadline(std::chrono::milliseconds limit)
{
    // The network and a busy machine keep their own pace however fast a test runs the clock: a loaded machine can
    // stand still for seconds.
    return std::max(scaled(limit), std::min<std::chrono::milliseconds>(limit, 8s));
}

} // namespace ondrel
