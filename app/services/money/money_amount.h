#pragma once

#include <QString>

#include <optional>

// Amounts as the money forms check them: whole cents, never binary fractions, so that 0.35 for 35 shares is exactly
// 35 cents.
namespace ondrel::MoneyAmount {

/// The cents of a decimal text such as "12", "0.35", "10.5" or "3." (spaces around allowed); digits past the second
/// decimal are cut off. None for anything else, a sign included, and for more than a hundred million million yuan.
std::optional<qint64> centsOf(const QString& text);
/// "12.30" for 1230; the product of two factors may pass what one `qint64` holds.
QString textOf(__int128 cents);
/// A balance as the wallet holds it, to the nearest cent.
qint64 centsOfBalance(double balance);

} // namespace ondrel::MoneyAmount
