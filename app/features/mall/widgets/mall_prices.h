#pragma once

#include <QString>

/// How the mall writes a price in yuan.
namespace ondrel::mallPrices {

/// "¥" and the integer part, cut toward zero: 88.8 gives "¥88". The number grids.
QString whole(double yuan);
/// "¥" and exactly two decimals: 3 gives "¥3.00". The decorations.
QString withCents(double yuan);
/// A whole price as `whole`, one with a fraction as `withCents`, so that 888.9 is never confirmed as "¥888".
QString exact(double yuan);

} // namespace ondrel::mallPrices
