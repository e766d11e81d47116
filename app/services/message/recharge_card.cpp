#include "services/message/recharge_card.h"

#include <QRegularExpression>

namespace ondrel::RechargeCard {

qint64 coinCount(const Json& package)
{
    const qint64 count = parseInteger(package.first("amount", "coins", "coin", "num").text().trimmed()).value_or(0);
    if (count != 0 || !package["packageName"].isPresent())
        return count;
    static const QRegularExpression digits("\\d+");
    return digits.match(package["packageName"].text()).captured().toLongLong();
}

double priceOf(const Json& package)
{
    return package["price"].number(0);
}

QString priceText(double price)
{
    if (price == std::trunc(price) && std::abs(price) < 1e15)
        return QString::number(qint64(price));
    return QString::number(price, 'f', 2);
}

QString content(qint64 coins, double price)
{
    // Written out, since a JSON object would not keep the members' order.
    return QString(R"({"cardTitle":"翎币充值","coins":"%1翎币","price":"%2"})").arg(coins).arg(price, 0, 'f', 2);
}

QJsonArray builtInPackages()
{
    QJsonArray packages;
    int id = 0;
    for (const int amount : {30, 100, 200, 300, 500, 800, 1000, 2000, 3000}) {
        ++id;
        packages.append(QJsonObject{{"id", id},
                                    {"packageName", QString::number(amount) + "翎币"},
                                    {"amount", amount},
                                    {"price", double(amount)},
                                    {"status", 0},
                                    {"sort", id}});
    }
    return packages;
}

QJsonObject customPackage(qint64 amount)
{
    return {{"packageName", QString::number(amount) + "翎币"}, {"amount", amount}, {"price", double(amount)}};
}

QString customerServiceSession(const QString& ownId)
{
    const qint64 own = parseInteger(ownId).value_or(0);
    return own >= 1 ? "p2p_1_" + QString::number(own) : QString("p2p_1");
}

} // namespace ondrel::RechargeCard
