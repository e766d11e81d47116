#pragma once

#include <QString>

namespace ondrel::FontSizeRules {

/// The five sizes of the picker, from the smallest.
inline constexpr int stepCount = 5;
inline constexpr int standardStep = 2;

/// The factor of a step; any other step is the standard 1.0.
double scaleOf(int step);
/// "极小" to "特大"; any other step is "标准".
QString labelOf(int step);
/// The step that a factor opens at. Factors between the stops round up, so that the picker never shrinks the text.
int stepOf(double scale);

} // namespace ondrel::FontSizeRules
