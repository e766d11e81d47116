/*
 * Moves money between wallets through red packets and transfers, holding it from the sender's
 * payment until it is claimed or returned. Sending checks the request, stores the record, charges
 * the wallet and posts a chat message with the record's id; claiming credits the claimant and
 * announces it to both sides. The checks come before any record or balance changes. A timer runs
 * expireBy(), which returns what is left of overdue packets and pending transfers. Amounts are
 * whole cents inside and decimal text in requests. save() and load() carry the records through
 * JSON.
 */
#include "devserver/money_book.h"

#include "devserver/wallets.h"
#include "devserver/world/world.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

namespace ondrel::devserver {

namespace {

constexpr char greeting[] = "恭喜发财，大吉大利";

// Names one payment attempt, such as "redPacket/12/abc" for sender 12 and requestId "abc". The
// kind keeps a packet and a transfer with the same requestId apart, and the sender does so for two
// users. The client's text is filled in last, so a "%1" inside it is not taken for a placeholder.
QString paymentKey(const char* kind, UserId sender, const Json& param)
{
    const QString requestId = param["requestId"].text().trimmed();
    if (requestId.isEmpty())
        throw Refusal("requestId不能为空");
    return QString("%1/%2/%3").arg(kind).arg(sender).arg(requestId);
}

// Malformed text and a well-formed zero such as "0.00" are refused alike.
qint64 positiveCents(const Json& amount)
{
    const auto cents = centsOf(amount);
    if (!cents || *cents <= 0)
        throw Refusal("请输入有效金额");
    return *cents;
}

/// At least a cent each and at most the share limit, summing to `total` exactly; the n-th claim takes the n-th.
QList<qint64> luckyShares(qint64 total, int count)
{
    // Needs count <= total <= count * shareLimitCents, which sendRedPacket() checks first. Each
    // draw keeps the same condition true for the shares still open, so the range from low to high
    // is never empty.
    QList<qint64> shares;
    qint64 left = total;
    for (int open = count; open > 1; --open) {
        // What stays must still fill the other shares, a cent each and at most the limit each.
        const qint64 low = std::max<qint64>(1, left - (open - 1) * MoneyBook::shareLimitCents);
        // The last bound is twice the average of what is left, which stops an early share from
        // taking nearly everything. With 10 cents in 3 shares and a limit that does not bind, the
        // first draw lies between 1 and 6, as 2 * 10 / 3 is 6 and two cents must stay behind.
        const qint64 high = std::min({MoneyBook::shareLimitCents, left - (open - 1), std::max(low, 2 * left / open)});
        const qint64 share = low + qint64(QRandomGenerator::global()->bounded(quint64(high - low + 1)));
        shares.append(share);
        left -= share;
    }
    // The last share takes the whole remainder, which makes the sum exact; the bounds above have
    // kept it between one cent and the limit.
    shares.append(left);
    // Each draw's range depends on the draws before it, so the order is mixed before claims take
    // the shares in turn.
    std::shuffle(shares.begin(), shares.end(), *QRandomGenerator::global());
    return shares;
}

// Empty text becomes a JSON null rather than "".
QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

std::optional<qint64> centsOf(const Json& amount)
{
    // Accepts no sign, no exponent and at most two decimals. Twelve digits before the point keep
    // the result in cents well within 64 bits.
    static const QRegularExpression form(R"(^(\d{1,12})(?:\.(\d{1,2}))?$)");
    const auto match = form.match(amount.text().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The decimals are padded on the right, so "1.5" gives "50" and 150 cents, and "12" gives "00"
    // and 1200 cents.
    return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, '0').toLongLong();
}

QString amountText(qint64 cents)
{
    // The cents are padded on the left to two digits: 1205 becomes "12.05".
    return QString("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
}

QString isoTime(qint64 ms)
{
    // In UTC and without the milliseconds: 0 becomes "1970-01-01T00:00:00Z".
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate);
}

qint64 MoneyBook::Packet::totalCents() const
{
    return std::accumulate(shares.begin(), shares.end(), qint64(0));
}

// The n-th claim takes the n-th share, so the shares past the number of claims are the unclaimed
// ones. With shares 200, 300 and 500 and one claim, 800 cents remain. A refund does not change
// this sum.
qint64 MoneyBook::Packet::remainingCents() const
{
    return std::accumulate(shares.begin() + claims.size(), shares.end(), qint64(0));
}

// Null when the user has not claimed; otherwise a pointer into `claims`, to be used before that
// list grows.
const MoneyBook::Claim* MoneyBook::Packet::claimOf(UserId user) const
{
    const auto found = std::ranges::find(claims, user, &Claim::user);
    return found == claims.end() ? nullptr : &*found;
}

MoneyBook::MoneyBook(Server& server) : m_server(server), m_expiry(std::make_unique<QTimer>())
{
    // An overdue packet or transfer is returned by the next sweep, so up to about 30 seconds after
    // its expiry while the event loop runs. The book owns the timer, so the captured `this`
    // outlives the connection.
    m_expiry->setInterval(std::chrono::seconds(30));
    QObject::connect(m_expiry.get(), &QTimer::timeout, [this] {
        expireBy(nowMs());
        m_server.save();
    });
    m_expiry->start();
}

// `target` is the other user's id in scene 1 and a group's id in scene 2; any other scene is
// refused.
QString MoneyBook::chatFor(UserId sender, int scene, qint64 target)
{
    if (scene == 1) {
        m_server.accounts().at(target);
        return World::chatOf(sender, target);
    }
    if (scene == 2)
        return World::chatOf(m_server.state<World>().groupOf(sender, target));
    throw Refusal("参数错误");
}

const MoneyBook::Packet& MoneyBook::sendRedPacket(UserId sender, const Json& param, qint64 at)
{
    // A repeat of a request that went through gets the first packet back and is not charged again.
    // This comes before the other checks, so the repeat succeeds even if the balance has since run
    // out.
    const QString key = paymentKey("redPacket", sender, param);
    if (m_payments.contains(key))
        return m_packets.at(m_payments[key]);

    const int scene = int(param["scene"].integer());
    const int kind = int(param["kind"].integer(1));
    const qint64 target = param["targetId"].integer();
    // A packet to one person has a single share, whatever count the request gives.
    const qint64 count = scene == 1 ? 1 : param["count"].integer();
    if (kind != 1 && kind != 2)
        throw Refusal("红包类型不正确");
    if (count < 1 || count > countLimit)
        throw Refusal(QString("红包个数须在 1 到 %1 之间").arg(countLimit));
    if (scene == 1 && target == sender)
        throw Refusal("不能给自己发红包");
    const QString chat = chatFor(sender, scene, target);

    const qint64 amount = positiveCents(param["amount"]);
    QList<qint64> shares;
    // Here `amount` is the size of each share, while below it is the total. An amount of "5.00"
    // with a count of 3 costs 1500 cents as kind 1 and 500 cents as kind 2.
    if (kind == 1 || scene == 1) {
        if (amount > shareLimitCents)
            throw Refusal("单个红包金额不能超过 " + amountText(shareLimitCents) + " 元");
        shares.fill(amount, count);
    } else {
        // These two limits are what luckyShares() relies on: 2 cents cannot fill 3 shares, and a
        // total above the limit for all shares could not be split either.
        if (amount < count)
            throw Refusal("拼手气总额过低，每人至少需分得 0.01 元");
        if (amount > count * shareLimitCents)
            throw Refusal("拼手气总额不能超过 " + amountText(count * shareLimitCents) + " 元");
        shares = luckyShares(amount, int(count));
    }
    QString coverUrl;
    if (const QString coverId = param["coverId"].text(); !coverId.isEmpty()) {
        // An unknown id yields empty text, so a cover stored with an empty address counts as
        // missing too.
        coverUrl = m_covers.value(coverId);
        if (coverUrl.isEmpty())
            throw Refusal("红包封面不存在");
    }
    Wallets& wallets = m_server.state<Wallets>();
    // Summed from the shares, so that it holds for both meanings of `amount`.
    const qint64 total = std::accumulate(shares.begin(), shares.end(), qint64(0));
    if (wallets.balanceOf(sender) < total)
        throw Refusal("零钱余额不足");

    const qint64 id = m_server.nextId();
    // An `at` of 0 stands for the present moment.
    const qint64 time = at != 0 ? at : nowMs();
    const QString remark = param["remark"].text().trimmed();
    // A packet to one person is stored as kind 1 even if the request said 2, and a blank remark
    // becomes the default greeting.
    Packet& packet = m_packets[id] = {.id = id,
                                      .sender = sender,
                                      .scene = scene,
                                      .target = target,
                                      .sessionId = chat,
                                      .kind = scene == 1 ? 1 : kind,
                                      .shares = shares,
                                      .coverUrl = coverUrl,
                                      .remark = remark.isEmpty() ? QString(greeting) : remark,
                                      .createdAt = time,
                                      .expiresAt = time + lifetimeMs};
    // Recorded once nothing can be refused any more, so a refused request may be repeated with the
    // same requestId.
    m_payments[key] = id;
    wallets.change(m_server, sender, -total, {BillKind::PacketSent, {}, time});
    const QJsonObject content{{"packetId", QString::number(id)},
                              {"kind", packet.kind},
                              {"coverUrl", textOrNull(coverUrl)},
                              {"remark", packet.remark},
                              {"expiresAt", isoTime(packet.expiresAt)}};
    // The message gets `at` itself, 0 included, and not the `time` worked out above.
    m_server.state<World>().send(sender, chat, {Json(content).encode(), int(MessageType::RedPacket), {}, at});
    return packet;
}

// Gives the reason why the user may not claim, or nothing when the claim may go ahead. The order
// decides which text wins: someone who has claimed hears that, even after the packet has expired
// or run out. In a group the sender may claim a share of their own packet.
std::optional<QString> MoneyBook::claimRefusal(const Packet& packet, UserId user)
{
    if (!m_server.state<World>().partiesOf(packet.sessionId).contains(user))
        return packet.scene == 2 ? "你不在该群聊中" : "无权领取该红包";
    if (packet.scene == 1 && user == packet.sender)
        return "不能领取自己发出的红包";
    if (packet.claimOf(user))
        return "你已领取过该红包";
    // The refunded flag, set by the sweep, closes the packet; expiresAt is not consulted here.
    if (packet.refunded)
        return "红包已过期";
    if (packet.remainingCount() < 1)
        return "手慢了，红包派完了";
    return std::nullopt;
}

const MoneyBook::Claim& MoneyBook::claimRedPacket(UserId user, qint64 packetId, qint64 at)
{
    const auto found = m_packets.find(packetId);
    if (found == m_packets.end())
        throw Refusal("红包不存在");
    Packet& packet = found->second;
    if (const auto refusal = claimRefusal(packet, user))
        throw Refusal(*refusal);

    // The argument is built before the list grows, so claims.size() is still the index of the next
    // free share: 0 for the first claim. The refusal of an empty packet above keeps that index in
    // range. The returned reference holds until the next claim is added to this packet.
    const Claim& claim = packet.claims.emplaceBack(
        Claim{m_server.nextId(), user, packet.shares[packet.claims.size()], at != 0 ? at : nowMs()});
    m_server.state<Wallets>().change(m_server, user, claim.cents, {BillKind::PacketClaimed, {}, claim.at});
    // In a group the sender and the claimant can be the same user; announce() then tells that user
    // once.
    announce({packet.sender, user}, "red_packet", packet.id, "CLAIMED", user, packet.sessionId);
    return claim;
}

const MoneyBook::Transfer& MoneyBook::sendTransfer(UserId sender, const Json& param, qint64 at)
{
    // As with red packets, a repeated requestId returns the first transfer without a second
    // charge.
    const QString key = paymentKey("transfer", sender, param);
    if (m_payments.contains(key))
        return m_transfers.at(m_payments[key]);

    const int scene = int(param["scene"].integer());
    const UserId receiver = param["receiverId"].integer();
    // Outside a group the field stays 0 and any groupId in the request is ignored.
    const qint64 group = scene == 2 ? param["groupId"].integer() : 0;
    if (receiver == sender)
        throw Refusal("不能给自己转账");
    const QString receiverName = m_server.accounts().at(receiver).nickName();
    const QString chat = chatFor(sender, scene, scene == 2 ? group : receiver);
    // chatFor() is given the sender and the group, so the receiver's membership needs a check of
    // its own.
    if (scene == 2 && !m_server.state<World>().group(group).has(receiver))
        throw Refusal("收款人不在该群聊中");
    const qint64 cents = positiveCents(param["amount"]);
    Wallets& wallets = m_server.state<Wallets>();
    if (wallets.balanceOf(sender) < cents)
        throw Refusal("零钱余额不足");

    const qint64 id = m_server.nextId();
    const qint64 time = at != 0 ? at : nowMs();
    Transfer& transfer = m_transfers[id] = {.id = id,
                                            .sender = sender,
                                            .receiver = receiver,
                                            .scene = scene,
                                            .group = group,
                                            .sessionId = chat,
                                            .cents = cents,
                                            .remark = param["remark"].text(),
                                            .createdAt = time,
                                            .expiresAt = time + lifetimeMs};
    // Packets and transfers share this map; the kind at the start of the key tells which table the
    // id belongs to.
    m_payments[key] = id;
    wallets.change(m_server, sender, -cents, {BillKind::TransferSent, {}, time});
    const QJsonObject content{{"transferId", QString::number(id)},
                              {"senderId", QString::number(sender)},
                              {"receiverId", QString::number(receiver)},
                              {"receiverName", textOrNull(receiverName)},
                              {"groupId", scene == 2 ? QJsonValue(QString::number(group)) : QJsonValue()},
                              {"amount", amountText(cents)},
                              {"remark", transfer.remark},
                              {"expiresAt", isoTime(transfer.expiresAt)}};
    m_server.state<World>().send(sender, chat, {Json(content).encode(), int(MessageType::Transfer), {}, at});
    return transfer;
}

// Only a pending transfer passes, and only for its receiver. The receiver check comes first, so
// others do not learn the transfer's state from the answer.
std::optional<QString> MoneyBook::claimRefusal(const Transfer& transfer, UserId user)
{
    if (user != transfer.receiver)
        return "只有收款人可以确认收款";
    if (transfer.status == Transfer::Status::Claimed)
        return "该转账已收款";
    if (transfer.status == Transfer::Status::Refunded || transfer.status == Transfer::Status::Expired)
        return "转账已过期，已退还给对方";
    return std::nullopt;
}

const MoneyBook::Transfer& MoneyBook::claimTransfer(UserId user, qint64 transferId, qint64 at)
{
    const auto found = m_transfers.find(transferId);
    if (found == m_transfers.end())
        throw Refusal("转账不存在");
    Transfer& transfer = found->second;
    if (const auto refusal = claimRefusal(transfer, user))
        throw Refusal(*refusal);

    // Leaving Pending is what makes a second claim fail and keeps expireBy() from returning the
    // money as well.
    transfer.status = Transfer::Status::Claimed;
    transfer.claimedAt = at != 0 ? at : nowMs();
    m_server.state<Wallets>().change(m_server, user, transfer.cents,
                                     {BillKind::TransferClaimed, {}, transfer.claimedAt});
    announce({transfer.sender, user}, "transfer", transfer.id, "CLAIMED", user, transfer.sessionId);
    return transfer;
}

// Returns everything due at `now`, the exact moment of expiry included. A record already refunded
// or claimed is passed over, so repeated calls do not pay twice. A packet whose shares are all
// taken is left as it is and does not become expired.
void MoneyBook::expireBy(qint64 now)
{
    for (auto& [id, packet] : m_packets)
        if (!packet.refunded && packet.remainingCount() > 0 && packet.expiresAt <= now)
            refund(packet);
    for (auto& [id, transfer] : m_transfers)
        if (transfer.status == Transfer::Status::Pending && transfer.expiresAt <= now)
            refund(transfer, now);
}

void MoneyBook::refund(Packet& packet)
{
    // Claimed shares stay with their claimants; of three shares of 500 with one claimed, 1000
    // cents go back.
    packet.refundCents = packet.remainingCents();
    packet.refunded = true;
    packet.expired = true;
    // A late sweep still dates the bill at the expiry. When expireBy() is given a time ahead of
    // the clock, the bill bears the present time instead.
    m_server.state<Wallets>().change(m_server, packet.sender, packet.refundCents,
                                     {BillKind::PacketRefund, {}, std::min(packet.expiresAt, nowMs())});
    // Only the sender is told, and stands as the operator too.
    announce({packet.sender}, "red_packet", packet.id, "EXPIRED", packet.sender, packet.sessionId);
}

// A transfer is returned whole. refundedAt keeps the time of the sweep, while the bill bears the
// time of expiry when that is earlier.
void MoneyBook::refund(Transfer& transfer, qint64 now)
{
    transfer.status = Transfer::Status::Expired;
    transfer.refundedAt = now;
    m_server.state<Wallets>().change(m_server, transfer.sender, transfer.cents,
                                     {BillKind::TransferRefund, {}, std::min(transfer.expiresAt, now)});
    announce({transfer.sender, transfer.receiver}, "transfer", transfer.id, "EXPIRED", transfer.sender,
             transfer.sessionId);
}

// Sends the same event to each user in the list once. The operator is the claimant for a claim and
// the sender for an expiry.
void MoneyBook::announce(const QList<UserId>& users, const QString& fundType, qint64 bizId, const QString& status,
                         UserId operatorId, const QString& sessionId)
{
    const QJsonObject payload{{"fundType", fundType},
                              {"bizId", QString::number(bizId)},
                              {"status", status},
                              {"operatorId", QString::number(operatorId)},
                              {"operatorName", m_server.accounts().at(operatorId).nickName()},
                              {"sessionId", sessionId}};
    QList<UserId> told;
    for (const UserId user : users) {
        if (told.contains(user))
            continue;
        told.append(user);
        m_server.state<World>().raise(user, MessageType::Money, payload);
    }
}

// A viewer outside the packet's chat gets the same refusal as for an unknown id, so the answer
// does not reveal that the packet exists.
const MoneyBook::Packet& MoneyBook::packet(qint64 id, UserId viewer)
{
    const auto found = m_packets.find(id);
    if (found == m_packets.end() || !m_server.state<World>().partiesOf(found->second.sessionId).contains(viewer))
        throw Refusal("红包不存在");
    return found->second;
}

// Follows the same rule as packet(): being in the chat is enough to view a transfer, not just
// being its sender or receiver.
const MoneyBook::Transfer& MoneyBook::transfer(qint64 id, UserId viewer)
{
    const auto found = m_transfers.find(id);
    if (found == m_transfers.end() || !m_server.state<World>().partiesOf(found->second.sessionId).contains(viewer))
        throw Refusal("转账不存在");
    return found->second;
}

// The cents that senders have paid and nobody has yet received: unclaimed shares of packets not
// refunded, plus pending transfers. A refunded packet must count as 0, because remainingCents()
// still reports its unclaimed shares.
qint64 MoneyBook::heldCents() const
{
    qint64 held = 0;
    for (const auto& [id, packet] : m_packets)
        held += packet.refunded ? 0 : packet.remainingCents();
    for (const auto& [id, transfer] : m_transfers)
        held += transfer.status == Transfer::Status::Pending ? transfer.cents : 0;
    return held;
}

// The returned id is what a later red packet names as its coverId.
QString MoneyBook::addCover(const QString& url)
{
    const QString id = QString::number(m_server.nextId());
    m_covers[id] = url;
    return id;
}

QJsonObject MoneyBook::save() const
{
    QJsonArray packets, transfers;
    for (const auto& [id, packet] : m_packets) {
        QJsonArray claims;
        // A claim is stored by position, as id, user, cents and time; load() reads the same order,
        // so the two must change together.
        for (const Claim& claim : packet.claims)
            claims.append(QJsonArray{claim.id, claim.user, claim.cents, claim.at});
        // The shares are written in full and in order, because the number of claims is what marks
        // the next free one.
        packets.append(QJsonObject{{"id", id},
                                   {"sender", packet.sender},
                                   {"scene", packet.scene},
                                   {"target", packet.target},
                                   {"sessionId", packet.sessionId},
                                   {"kind", packet.kind},
                                   {"shares", arrayOf(packet.shares)},
                                   {"claims", claims},
                                   {"refundCents", packet.refundCents},
                                   {"refunded", packet.refunded},
                                   {"expired", packet.expired},
                                   {"coverUrl", packet.coverUrl},
                                   {"remark", packet.remark},
                                   {"createdAt", packet.createdAt},
                                   {"expiresAt", packet.expiresAt}});
    }
    // The status is written as the number of its enum value, so renumbering Transfer::Status would
    // change the meaning of saved data.
    for (const auto& [id, transfer] : m_transfers)
        transfers.append(QJsonObject{{"id", id},
                                     {"sender", transfer.sender},
                                     {"receiver", transfer.receiver},
                                     {"scene", transfer.scene},
                                     {"group", transfer.group},
                                     {"sessionId", transfer.sessionId},
                                     {"cents", transfer.cents},
                                     {"remark", transfer.remark},
                                     {"status", int(transfer.status)},
                                     {"createdAt", transfer.createdAt},
                                     {"expiresAt", transfer.expiresAt},
                                     {"claimedAt", transfer.claimedAt},
                                     {"refundedAt", transfer.refundedAt}});
    // With the payment keys saved, a request repeated after a restart is still recognised and not
    // charged again.
    QJsonObject payments, covers;
    for (auto each = m_payments.begin(); each != m_payments.end(); ++each)
        payments[each.key()] = each.value();
    for (auto each = m_covers.begin(); each != m_covers.end(); ++each)
        covers[each.key()] = each.value();
    return {{"packets", packets}, {"transfers", transfers}, {"payments", payments}, {"covers", covers}};
}

// Replaces the whole book. No wallet is touched and nobody is told, as the records describe money
// already moved. Overdue records are returned by a later expireBy().
void MoneyBook::load(const Json& saved)
{
    m_packets.clear();
    m_transfers.clear();
    m_payments.clear();
    m_covers.clear();
    for (const Json& each : saved["packets"].items()) {
        Packet packet{.id = each["id"].integer(),
                      .sender = each["sender"].integer(),
                      .scene = int(each["scene"].integer()),
                      .target = each["target"].integer(),
                      .sessionId = each["sessionId"].text(),
                      .kind = int(each["kind"].integer()),
                      .refundCents = each["refundCents"].integer(),
                      .refunded = each["refunded"].isTrue(),
                      .expired = each["expired"].isTrue(),
                      .coverUrl = each["coverUrl"].text(),
                      .remark = each["remark"].text(),
                      .createdAt = each["createdAt"].integer(),
                      .expiresAt = each["expiresAt"].integer()};
        // Appending keeps the saved order, on which the match between claims and shares depends.
        for (const Json& share : each["shares"].items())
            packet.shares.append(share.integer());
        for (const Json& claim : each["claims"].items()) {
            const QJsonArray fields = claim.array();
            packet.claims.append(
                {fields[0].toInteger(), fields[1].toInteger(), fields[2].toInteger(), fields[3].toInteger()});
        }
        m_packets[packet.id] = packet;
    }
    for (const Json& each : saved["transfers"].items())
        m_transfers[each["id"].integer()] = {.id = each["id"].integer(),
                                             .sender = each["sender"].integer(),
                                             .receiver = each["receiver"].integer(),
                                             .scene = int(each["scene"].integer()),
                                             .group = each["group"].integer(),
                                             .sessionId = each["sessionId"].text(),
                                             .cents = each["cents"].integer(),
                                             .remark = each["remark"].text(),
                                             .status = Transfer::Status(each["status"].integer()),
                                             .createdAt = each["createdAt"].integer(),
                                             .expiresAt = each["expiresAt"].integer(),
                                             .claimedAt = each["claimedAt"].integer(),
                                             .refundedAt = each["refundedAt"].integer()};
    const QJsonObject payments = saved["payments"].object(), covers = saved["covers"].object();
    for (auto each = payments.begin(); each != payments.end(); ++each)
        m_payments[each.key()] = each->toInteger();
    for (auto each = covers.begin(); each != covers.end(); ++each)
        m_covers[each.key()] = each->toString();
}

} // namespace ondrel::devserver
