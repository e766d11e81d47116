#pragma once

#include <QString>

namespace ondrel {

namespace detail {
void writeDebugLine(const QString& line);
}

/// One framed line on the debug console; the release build drops it. `format` holds %1, %2, … for the text arguments.
/// Never pass a token, a password or a URL with its query.
template <class... Args>
void debugLog([[maybe_unused]] const char* format, [[maybe_unused]] const Args&... args)
{
#ifndef NDEBUG
    if constexpr (sizeof...(Args) == 0)
        detail::writeDebugLine(QString::fromUtf8(format));
    else
        detail::writeDebugLine(QString::fromUtf8(format).arg(QString(args)...));
#endif
}

} // namespace ondrel
