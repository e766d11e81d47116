/*
 * Lists the special numbers on sale, grouped or page by page, and sells them. A number is for sale
 * as long as its owner is 0, and a purchase writes the buyer there, which takes it out of both
 * lists. Personal numbers, kind 0, are also put into the buyer's profile at once, while group and
 * meeting numbers are only recorded as his.
 */
#include "core/common/clock.h"
#include "devserver/checkout.h"
#include "devserver/mall_shop.h"

namespace ondrel::devserver {

namespace {

using Number = MallShop::Number;

QJsonObject onSaleJson(const Number& number)
{
    return {{"id", number.id},
            {"beautifulMark", number.mark},
            {"money", double(number.cents) / 100},
            {"beType", number.beType},
            {"groupName", number.group}};
}

/// The numbers on sale, in the shop's order; a kind of -1 is any.
QList<const Number*> onSale(const MallShop& shop, int beType)
{
    // The pointers lead into the shop's own list, so they must not be kept beyond a change to that
    // list.
    QList<const Number*> found;
    for (const Number& number : shop.numbers)
        if (number.owner == 0 && (beType < 0 || number.beType == beType))
            found.append(&number);
    return found;
}

QJsonArray groupsOf(const MallShop& shop, int beType)
{
    // The hash has no order of its own, so `titles` remembers the order in which the groups first
    // appear. Numbers of groups B, A, B thus give B with two items, then A with one.
    QStringList titles;
    QHash<QString, QJsonArray> items;
    for (const Number* number : onSale(shop, beType)) {
        if (!items.contains(number->group))
            titles.append(number->group);
        items[number->group].append(onSaleJson(*number));
    }
    QJsonArray groups;
    for (const QString& title : titles)
        groups.append(QJsonObject{{"title", title}, {"items", items[title]}});
    return groups;
}

QJsonObject pageOf(const MallShop& shop, const Request& request)
{
    // Leaving beType out means any kind, which is why its presence is checked first; leaving out
    // the group or the mark also means no filter.
    const Json kind = request.query["beType"];
    const QString group = request.query["groupName"].text();
    const QString mark = request.query["beautifulMark"].text();
    QJsonArray matching;
    for (const Number* number : onSale(shop, kind.isPresent() ? int(kind.integer(-1)) : -1))
        if ((group.isEmpty() || number->group == group) && number->mark.contains(mark))
            matching.append(onSaleJson(*number));
    const qint64 size = std::clamp<qint64>(request.query["pageSize"].integer(40), 1, 100);
    const qint64 page = std::max<qint64>(request.query["pageNo"].integer(1), 1);
    QJsonArray records;
    // The end is capped at the number of matches. With 45 matches and a size of 40, page 2 covers
    // indexes 40 to 44, and page 3 starts at 80 and stays empty.
    for (qint64 index = (page - 1) * size; index < std::min<qint64>(matching.size(), page * size); ++index)
        records.append(matching[index]);
    return {{"records", records},
            {"total", matching.size()},
            {"size", size},
            {"current", page},
            {"pages", (matching.size() + size - 1) / size}};
}

/// Whether an account other than `buyer` shows `mark` as its personal number.
bool shownByAnother(Server& server, UserId buyer, const QString& mark)
{
    for (const auto& [id, account] : server.accounts().all())
        if (id != buyer && account.profile["beautifulMark"].toString() == mark)
            return true;
    return false;
}

/// The number of this kind on sale, then the payment, then the owner: a refusal debits nothing.
void purchase(Server& server, const Request& request, int beType)
{
    MallShop& shop = server.state<MallShop>();
    Number* number = shop.number(request.query["beautifulId"].integer());
    // The kind is fixed by the route, so a group's number can't be bought through the route for
    // personal ones.
    if (!number || number->beType != beType)
        throw Refusal("靓号不存在");
    // A personal number that somebody already shows is his, whatever the shop's list says.
    if (number->owner != 0 || (beType == 0 && shownByAnother(server, request.userId, number->mark)))
        throw Refusal("该靓号已售出");
    checkout(server, request, number->cents, BillKind::Number);
    // The owner has to be set before the loop below, which finds the user's numbers by owner and
    // would otherwise miss the new one. If he had number 5 in use and buys 9, the loop switches 5
    // off and 9 on.
    number->owner = request.userId;
    number->boughtAt = nowMs();
    // Group and meeting numbers end here, since they don't belong in a user's profile.
    if (beType != 0)
        return;
    // The user shows the newest personal number; the one before stays his, but is no longer in use.
    for (Number& other : shop.numbers)
        if (other.owner == request.userId && other.beType == 0)
            other.inUse = other.id == number->id;
    QJsonObject& profile = server.accounts().at(request.userId).profile;
    profile["beautifulMark"] = number->mark;
    profile["isBfType"] = 1;
}

} // namespace

void addMallNumberRoutes(Server& server)
{
    server.get("/beautiful/group", [&server](const Request& request) {
        return groupsOf(server.state<MallShop>(), int(request.query["beType"].integer()));
    });
    server.get("/beautiful/page",
               [&server](const Request& request) { return pageOf(server.state<MallShop>(), request); });
    // The three paths share one handler and differ only in the kind. `beType` is captured by value
    // because the loop variable is gone by the time a request comes in.
    for (const auto& [path, beType] : {std::pair{"/goodsOrder/purchase/user", 0},
                                       {"/goodsOrder/purchase/group", 1},
                                       {"/goodsOrder/purchase/meeting", 2}})
        server.post(path, [&server, beType](const Request& request) { purchase(server, request, beType); });
}

} // namespace ondrel::devserver
