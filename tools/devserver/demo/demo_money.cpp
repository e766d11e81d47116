#include "core/common/clock.h"
#include "devserver/demo/demo.h"
#include "devserver/money_book.h"
#include "devserver/security.h"
#include "devserver/wallets.h"
#include "devserver/world/world.h"

#include <QUuid>

namespace ondrel::devserver::demo {

namespace {

using namespace std::chrono_literals;

QJsonObject packetOf(qint64 target, int kind, qint64 cents, int count, const QString& remark, int scene = 2)
{
    return {{"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {"scene", scene},
            {"targetId", QString::number(target)},
            {"kind", kind},
            {"amount", amountText(cents)},
            {"count", count},
            {"remark", remark}};
}

QJsonObject transferOf(UserId receiver, qint64 cents, const QString& remark)
{
    return {{"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {"scene", 1},
            {"receiverId", QString::number(receiver)},
            {"amount", amountText(cents)},
            {"remark", remark}};
}

qint64 groupNamed(const World& world, const QString& name)
{
    for (const auto& [id, group] : world.groups())
        if (group.fields["name"].toString() == name)
            return id;
    throw Error("no group " + name);
}

/// A friend with whom `me` trades packets and transfers every day: histories longer than a page.
void seedHabit(MoneyBook& book, qint64 now)
{
    constexpr int days = 22;
    for (int day = days; day > 0; --day) {
        const qint64 at = now - day * 24h / 1ms;
        const qint64 cents = 188 + day * 37;
        const qint64 mine = book.sendRedPacket(lu, packetOf(me, 1, cents, 1, "早安", 1), at).id;
        book.claimRedPacket(me, mine, at + 60'000);
        const qint64 his = book.sendRedPacket(me, packetOf(lu, 1, cents + 12, 1, "晚安", 1), at + 120'000).id;
        book.claimRedPacket(lu, his, at + 180'000);
        book.claimTransfer(me,
                           book.sendTransfer(lu, transferOf(me, cents * 3, day % 3 ? "咖啡钱" : ""), at + 240'000).id,
                           at + 300'000);
        book.claimTransfer(lu, book.sendTransfer(me, transferOf(lu, cents * 2, "午饭AA"), at + 360'000).id,
                           at + 420'000);
    }
}

} // namespace

void seedMoney(Server& server)
{
    World& world = server.state<World>();
    MoneyBook& book = server.state<MoneyBook>();
    Wallets& wallets = server.state<Wallets>();
    server.state<Security>().setPayPassword(me, payPassword);
    server.accounts().at(me).profile["hasPayPassword"] = true;
    const qint64 now = nowMs();
    const auto ago = [now](std::chrono::minutes minutes) { return now - minutes / 1ms; };
    for (UserId user = me; user <= shen; ++user)
        wallets.change(server, user, user == me ? 100'000 : 50'000, {BillKind::Recharge, {}, ago(30 * 24h)});

    seedHabit(book, now);

    // A lucky packet that two hikers have opened and `me` not yet.
    const qint64 hike =
        book.sendRedPacket(su, packetOf(hikersGroup, 2, 2664, 4, "周六爬山，先发个红包"), ago(20min)).id;
    book.claimRedPacket(chen, hike, ago(18min));
    book.claimRedPacket(xia, hike, ago(15min));

    // Spent before `me` came: the design group's three shares went to the others.
    const qint64 tea =
        book.sendRedPacket(chen, packetOf(groupNamed(world, "产品设计组"), 2, 300, 3, "周五奶茶"), ago(120min)).id;
    for (const UserId claimer : {su, xu, shen})
        book.claimRedPacket(claimer, tea, ago(118min));

    // One claimed in a one-to-one chat, one left to expire.
    book.claimRedPacket(me, book.sendRedPacket(zhou, packetOf(me, 1, 520, 1, "愿赌服输", 1), ago(23h)).id,
                        ago(23h - 3min));
    book.sendRedPacket(gao, packetOf(me, 1, 1000, 1, "辛苦了", 1), ago(74h));
    // A transfer of his that nobody confirmed in time.
    book.sendTransfer(me, transferOf(xia, 3000, "车费"), ago(30h));
    book.expireBy(now);

    // A transfer waiting for `me`, and one of his that has been confirmed.
    book.sendTransfer(xia, transferOf(me, 5200, "电影票钱"), ago(80min));
    const MoneyBook::Transfer& shirts = book.sendTransfer(me, transferOf(shen, 20'000, "球衣钱"), ago(5h));
    book.claimTransfer(shen, shirts.id, ago(4h));
    // The clients write receipts themselves; these chats had no client to do it, so the receipt comes as a message.
    const QJsonObject receipt{{"transferId", QString::number(shirts.id)},
                              {"senderId", QString::number(me)},
                              {"receiverId", QString::number(shen)},
                              {"amount", amountText(shirts.cents)},
                              {"remark", "已收款"},
                              {"isClaimed", true},
                              {"status", "CLAIMED"},
                              {"isReceipt", true}};
    world.send(shen, shirts.sessionId, {Json(receipt).encode(), int(MessageType::Transfer), {}, ago(4h)});

    // A balance that reads as lived in, from one more recharge.
    wallets.change(server, me, 128'650 - wallets.balanceOf(me), {BillKind::Recharge, {}, ago(50h)});
}

} // namespace ondrel::devserver::demo
