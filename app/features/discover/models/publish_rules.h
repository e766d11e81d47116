#pragma once

#include <QString>

#include <chrono>

namespace ondrel {

/// The limits of a new moment and what its page says.
namespace PublishRules {

inline constexpr int maxImages = 9;
inline constexpr int maxLength = 1500;

/// What the veil says while the moment goes out: the video's share as a whole percentage, or that it is published.
QString veilText(bool video, double progress);
/// "mm:ss": the minutes of the hour and the seconds of the minute.
QString durationText(std::chrono::milliseconds duration);

} // namespace PublishRules
} // namespace ondrel
