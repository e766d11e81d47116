#pragma once

#include <QString>

namespace ondrel {

namespace detail {
void writeDebugLine(const QString& line, bool framed);

template <class... Args>
QString formatted(const char* format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
        return QString::fromUtf8(format);
    else
        return QString::fromUtf8(format).arg(QString(args)...);
}
} // namespace detail

/// One framed line on the debug console; the release build drops it. `format` holds %1, %2, … for the text arguments.
/// Never pass a token, a password or a URL with its query.
template <class... Args>
void debugLog([[maybe_unused]] const char* format, [[maybe_unused]] const Args&... args)
{
#ifndef NDEBUG
    detail::writeDebugLine(detail::formatted(format, args...), true);
#endif
}

/// As `debugLog`, without the frame: the meeting's own lines ("[LiveKitService] ", "[MeetingRoom] ") stand bare.
template <class... Args>
void plainLog([[maybe_unused]] const char* format, [[maybe_unused]] const Args&... args)
{
#ifndef NDEBUG
    detail::writeDebugLine(detail::formatted(format, args...), false);
#endif
}

} // namespace ondrel
