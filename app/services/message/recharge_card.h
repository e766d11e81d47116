#pragma once

#include "core/common/json.h"

/// A coin package and the recharge card that asks customer service for it (message type 24). Packages are the
/// server's objects as received; the card is the one writer of its content.
namespace ondrel::RechargeCard {

/// The first of "amount", "coins", "coin" and "num" that is present, as an integer; when that gives 0, the first run
/// of digits in "packageName".
qint64 coinCount(const Json& package);
/// "price" in yuan; 0 when it is no number.
double priceOf(const Json& package);
/// A whole price as it is ("49" never stands for 49.9), any other with two decimals.
QString priceText(double price);

/// {"cardTitle":"翎币充值","coins":"300翎币","price":"300.00"}, in that order.
QString content(qint64 coins, double price);

/// Offered when the server gives none: 30 to 3000 coins at one yuan each.
QJsonArray builtInPackages();
/// A custom amount of coins, at one yuan each.
QJsonObject customPackage(qint64 amount);
inline constexpr qint64 customMinimum = 3000;
inline constexpr qint64 customMaximum = 20000;

/// The chat with customer service, user 1.
QString customerServiceSession(const QString& ownId);

} // namespace ondrel::RechargeCard
