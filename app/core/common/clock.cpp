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

} // namespace ondrel
