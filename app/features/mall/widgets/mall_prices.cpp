/*
 * Formats amounts in yuan as text, with NaN and the infinities written as zero so that they never
 * show up in a price.
 */
#include "features/mall/widgets/mall_prices.h"

#include <cmath>

namespace ondrel::mallPrices {

QString whole(double yuan)
{
    return "¥" + QString::number(std::isfinite(yuan) ? std::trunc(yuan) : 0, 'f', 0);
}

QString withCents(double yuan)
{
    return "¥" + QString::number(std::isfinite(yuan) ? yuan : 0, 'f', 2);
}

QString exact(double yuan)
{
    // 88.5 becomes "¥88.50" and 88 becomes "¥88".
    return std::isfinite(yuan) && yuan != std::trunc(yuan) ? withCents(yuan) : whole(yuan);
}

} // namespace ondrel::mallPrices
