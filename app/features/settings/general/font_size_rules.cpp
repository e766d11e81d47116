/*
 * Reads the factor and the label of a step from one table, and finds the step for a given factor.
 */
#include "features/settings/general/font_size_rules.h"

#include <array>

namespace ondrel::FontSizeRules {

namespace {

struct Stop {
    double scale;
    const char* label;
};

constexpr std::array<Stop, stepCount> stops{{{0.8, "极小"}, {0.9, "小"}, {1.0, "标准"}, {1.15, "大"}, {1.3, "特大"}}};

} // namespace

double scaleOf(int step)
{
    return step >= 0 && step < stepCount ? stops[step].scale : 1.0;
}

QString labelOf(int step)
{
    return step >= 0 && step < stepCount ? stops[step].label : "标准";
}

int stepOf(double scale)
{
    // The tests run upwards and the first that holds wins: 0.85 fails here, passes the next and
    // opens at step 1.
    if (scale <= 0.8)
        return 0;
    if (scale <= 0.9)
        return 1;
    if (scale == 1.0)
        return 2;
    if (scale <= 1.15)
        return 3;
    // Also NaN.
    return 4;
}

} // namespace ondrel::FontSizeRules
