#include "devserver/wallets.h"

#include "core/common/clock.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

qint64 Wallets::balanceOf(UserId user) const
{
    const auto found = cents.find(user);
    return found == cents.end() ? startingCents : found->second;
}

QJsonArray& Wallets::ledgerOf(Server& server, UserId user, qint64 firstMovementAt)
{
    auto found = bills.find(user);
    if (found == bills.end()) {
        // The gift stands first, at the balance that it explains.
        const qint64 gift = balanceOf(user);
        QJsonArray opening;
        if (gift != 0)
            opening.append(QJsonObject{{"id", server.nextId()},
                                       {"changeType", int(BillKind::Other)},
                                       {"direction", gift > 0 ? 1 : 2},
                                       {"changeAmount", double(std::abs(gift)) / 100},
                                       {"remark", "新用户礼金"},
                                       {"createTime", firstMovementAt - 60'000}});
        found = bills.emplace(user, opening).first;
    }
    return found->second;
}

const QJsonArray& Wallets::billsOf(Server& server, UserId user)
{
    return ledgerOf(server, user, nowMs());
}

void Wallets::change(Server& server, UserId user, qint64 by, const Movement& movement)
{
    const qint64 at = movement.at != 0 ? movement.at : nowMs();
    QJsonArray& ledger = ledgerOf(server, user, at);
    cents[user] = balanceOf(user) + by;
    QJsonObject bill{{"id", server.nextId()},
                     {"changeType", int(movement.kind)},
                     {"direction", by >= 0 ? 1 : 2},
                     {"changeAmount", double(std::abs(by)) / 100},
                     {"createTime", at}};
    if (!movement.remark.isEmpty())
        bill["remark"] = movement.remark;
    // Newest first, by the time of the movement: the demonstration writes its past out of order.
    qsizetype place = 0;
    while (place < ledger.size() && ledger[place].toObject()["createTime"].toInteger() > bill["createTime"].toInteger())
        ++place;
    ledger.insert(place, bill);
    // The clients learn of it as of any movement of money, and ask for the balance again.
    server.state<World>().raise(user, MessageType::Money,
                                {{"fundType", "balance"}, {"bizId", server.nextId()}, {"amount", double(by) / 100}});
}

QJsonObject Wallets::save() const
{
    QJsonObject balances, ledgers;
    for (const auto& [user, balance] : cents)
        balances[QString::number(user)] = balance;
    for (const auto& [user, ledger] : bills)
        ledgers[QString::number(user)] = ledger;
    return {{"balances", balances}, {"bills", ledgers}};
}

void Wallets::load(const Json& saved)
{
    cents.clear();
    bills.clear();
    // A state from before the bills holds the balances alone.
    const Json balances = saved["balances"].isObject() ? saved["balances"] : saved;
    const QJsonObject moved = balances.object(), ledgers = saved["bills"].object();
    for (auto entry = moved.begin(); entry != moved.end(); ++entry)
        cents[entry.key().toLongLong()] = Json(entry.value()).integer();
    for (auto entry = ledgers.begin(); entry != ledgers.end(); ++entry)
        bills[entry.key().toLongLong()] = entry.value().toArray();
}

} // namespace ondrel::devserver
