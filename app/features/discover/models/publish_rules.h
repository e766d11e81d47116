#pragma once

#include "core/common/json.h"

#include <chrono>

namespace ondrel {

/// How a new moment is put together from what the uploads answered.
namespace PublishRules {

inline constexpr int maxImages = 9;
inline constexpr int maxLength = 1500;

/// The address of an uploaded video, at the answer's top or under "data"; empty when it gave none.
QString videoUrlOf(const Json& answer);
/// The cover that the upload made of a video; empty when none.
QString coverOf(const Json& answer);
/// Picture addresses as `invitationVp` holds them: a compact JSON list.
QString picturesText(const QStringList& urls);
/// What the veil says while the moment goes out: the video's share as a whole percentage, or that it is published.
QString veilText(bool video, double progress);
/// "mm:ss": the minutes of the hour and the seconds of the minute.
QString durationText(std::chrono::milliseconds duration);

} // namespace PublishRules
} // namespace ondrel
