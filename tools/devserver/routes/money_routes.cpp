/*
 * Runs red packets and transfers over one shared book of money, and turns its records into JSON.
 * The handlers that touch packets or transfers are wrapped so that overdue ones are expired before
 * they run; sending also checks the payment password before the book is changed. The answers
 * depend on the viewer, since they tell whether he may claim and, for a packet, what he has
 * claimed. Lists are built as ids first and cut into pages by one common function, which calls
 * back for the records of that page only.
 */
#include "devserver/checkout.h"
#include "devserver/files.h"
#include "devserver/money_book.h"

namespace ondrel::devserver {

namespace {

using Packet = MoneyBook::Packet;
using Transfer = MoneyBook::Transfer;

// Ids go out as text because a JSON number read as a double is exact only up to 2^53.
QString idText(qint64 id)
{
    return QString::number(id);
}

// The order of the tests decides: the stored marks come first, then the count of shares left, and
// the clock last. A packet with no share left and neither mark therefore stays "EXHAUSTED" even
// after its time is over.
QString statusOf(const Packet& packet)
{
    if (packet.expired)
        return "EXPIRED";
    if (packet.refunded)
        return "REFUNDED";
    if (packet.remainingCount() < 1)
        return "EXHAUSTED";
    // The moment of expiry itself already counts as expired.
    return packet.expiresAt <= nowMs() ? "EXPIRED" : "AVAILABLE";
}

// A stored final state wins over the clock. Only a pending transfer is compared with its expiry,
// so one that is overdue reads as expired even before the book has marked it.
QString statusOf(const Transfer& transfer)
{
    switch (transfer.status) {
    case Transfer::Status::Claimed: return "CLAIMED";
    case Transfer::Status::Refunded: return "REFUNDED";
    case Transfer::Status::Expired: return "EXPIRED";
    case Transfer::Status::Pending: break;
    }
    return transfer.expiresAt <= nowMs() ? "EXPIRED" : "PENDING";
}

/// `shown` is whose name and picture it carries: the claimer's, or in a list of the user's own claims the sender's.
QJsonObject claimJson(Server& server, const Packet& packet, const MoneyBook::Claim& claim, UserId shown)
{
    // Only the name and the picture come from `shown`; "userId" remains the claimer's, also where
    // the sender is shown.
    const Account& account = server.accounts().at(shown);
    return {{"id", idText(claim.id)},          {"packetId", idText(packet.id)},
            {"userId", idText(claim.user)},    {"amount", amountText(claim.cents)},
            {"claimedAt", isoTime(claim.at)},  {"nickName", account.nickName()},
            {"headImage", account.headImage()}};
}

/// The largest share, the first of equals, once no more are handed out.
std::optional<qint64> bestClaimOf(const Packet& packet)
{
    // No answer for another kind, for a packet without claims, or while shares are left and it is
    // not refunded. The test for claims also protects the search below, since std::ranges::max
    // must not be given an empty range.
    if (packet.kind != 2 || packet.claims.isEmpty() || (packet.remainingCount() > 0 && !packet.refunded))
        return std::nullopt;
    // The negated id breaks ties in favour of the lower one. With claims 11 of 300, 12 of 500 and
    // 13 of 500 cents, (500, -12) is greater than (500, -13), so 12 is the best.
    return std::ranges::max(packet.claims, std::ranges::less(),
                            [](const MoneyBook::Claim& claim) { return std::pair(claim.cents, -claim.id); })
        .id;
}

// The answer is made for one viewer and must not be reused for another: "myClaim", "canClaim" and
// the reason differ between them.
QJsonObject packetJson(Server& server, const Packet& packet, UserId viewer)
{
    QJsonObject detail{{"id", idText(packet.id)},
                       {"senderId", idText(packet.sender)},
                       {"senderNickName", server.accounts().at(packet.sender).nickName()},
                       {"scene", packet.scene},
                       {"targetId", idText(packet.target)},
                       {"sessionId", packet.sessionId},
                       {"kind", packet.kind},
                       {"totalAmount", amountText(packet.totalCents())},
                       {"totalCount", packet.shares.size()},
                       {"remainingAmount", amountText(packet.remainingCents())},
                       {"remainingCount", packet.remainingCount()},
                       {"refundAmount", amountText(packet.refundCents)},
                       {"maxShareAmount", amountText(MoneyBook::shareLimitCents)},
                       {"remark", packet.remark},
                       {"status", statusOf(packet)},
                       {"createdAt", isoTime(packet.createdAt)},
                       {"expiresAt", isoTime(packet.expiresAt)}};
    if (!packet.coverUrl.isEmpty())
        detail["coverUrl"] = packet.coverUrl;
    // The key is left out when the viewer has claimed nothing, so its presence tells that he has a
    // share.
    if (const MoneyBook::Claim* mine = packet.claimOf(viewer))
        detail["myClaim"] = claimJson(server, packet, *mine, viewer);
    // The book's own rule is asked, so the flag and the reason cannot disagree: a reason is sent
    // exactly when "canClaim" is false.
    const auto refusal = server.state<MoneyBook>().claimRefusal(packet, viewer);
    detail["canClaim"] = !refusal;
    if (refusal)
        detail["claimDisabledReason"] = *refusal;
    if (const auto best = bestClaimOf(packet))
        detail["bestClaimId"] = idText(*best);
    return detail;
}

QJsonObject transferJson(const Transfer& transfer, UserId viewer)
{
    QJsonObject detail{{"id", idText(transfer.id)},
                       {"senderId", idText(transfer.sender)},
                       {"receiverId", idText(transfer.receiver)},
                       {"scene", transfer.scene},
                       {"sessionId", transfer.sessionId},
                       {"amount", amountText(transfer.cents)},
                       {"remark", transfer.remark},
                       {"status", statusOf(transfer)},
                       {"createdAt", isoTime(transfer.createdAt)},
                       {"expiresAt", isoTime(transfer.expiresAt)}};
    // Only scene 2 carries a group.
    if (transfer.scene == 2)
        detail["groupId"] = idText(transfer.group);
    // A time of 0 means that it has not happened, and the key is left out instead of sending the
    // epoch.
    if (transfer.claimedAt != 0)
        detail["claimedAt"] = isoTime(transfer.claimedAt);
    if (transfer.refundedAt != 0)
        detail["refundedAt"] = isoTime(transfer.refundedAt);
    const auto refusal = MoneyBook::claimRefusal(transfer, viewer);
    detail["canClaim"] = !refusal;
    if (refusal)
        detail["claimDisabledReason"] = *refusal;
    return detail;
}

/// A page of "limit" records (`limit` when it is not given, at most 100) of `ids`, in their order, after the one that
/// "cursor" names. The last page carries the cursor "0"; "0" or a cursor that names none answers an empty page without
/// a cursor, so that a client which sends "0" stops there.
QJsonObject pageOf(const QList<qint64>& ids, const Request& request, int limit,
                   const std::function<QJsonObject(qsizetype)>& record)
{
    const QString cursor = request.query["cursor"].text();
    // The lower bound of 1 makes the cursor move on with each full page; a limit of 0 would
    // otherwise return the same place again. 500 becomes 100.
    const qsizetype size = std::clamp<qint64>(request.query["limit"].integer(limit), 1, 100);
    qsizetype start = 0;
    if (!cursor.isEmpty()) {
        // With ids 9, 7, 4, 2 and a limit of 2, the first page is 9, 7 with cursor "7". That is
        // found at index 1, so the next page starts at index 2, gives 4, 2 and ends with "0".
        const qsizetype after = cursor == u"0" ? -1 : ids.indexOf(cursor.toLongLong());
        if (after < 0)
            return {{"records", QJsonArray()}};
        start = after + 1;
    }
    const qsizetype end = std::min(ids.size(), start + size);
    QJsonArray records;
    for (qsizetype index = start; index < end; ++index)
        records.append(record(index));
    // The cursor is the last id delivered, not the first one to come. An empty list has `end`
    // equal to its size, so ids[end - 1] is not reached.
    return {{"records", records}, {"nextCursor", end < ids.size() ? idText(ids[end - 1]) : QString("0")}};
}

// The ids are taken in the order of the claims, so an index into one list fits the other.
QJsonObject claimsPage(Server& server, const Packet& packet, const Request& request)
{
    QList<qint64> ids;
    for (const MoneyBook::Claim& claim : packet.claims)
        ids.append(claim.id);
    return pageOf(ids, request, 30, [&](qsizetype index) {
        return claimJson(server, packet, packet.claims[index], packet.claims[index].user);
    });
}

/// The user's own claims, newest first, each with the sender's name.
QJsonObject receivedPacketsPage(Server& server, const Request& request)
{
    // The pointers lead into the book, so it must not change until the page is built.
    QList<std::pair<const Packet*, const MoneyBook::Claim*>> mine;
    for (const auto& [id, packet] : server.state<MoneyBook>().packets())
        if (const MoneyBook::Claim* claim = packet.claimOf(request.userId))
            mine.append({&packet, claim});
    // Sorting is by claim and not by packet, because an old packet may be claimed after a newer
    // one.
    std::ranges::sort(mine, std::ranges::greater(), [](const auto& entry) { return entry.second->id; });
    QList<qint64> ids;
    for (const auto& entry : mine)
        ids.append(entry.second->id);
    return pageOf(ids, request, 20, [&](qsizetype index) {
        // The sender is passed as the one to show, since the claimer of all these records is the
        // user himself.
        const auto [packet, claim] = mine[index];
        return claimJson(server, *packet, *claim, packet->sender);
    });
}

// Prepending reverses the order in which the book yields its packets. Only ids are collected here,
// and the full JSON is built just for the page.
QJsonObject sentPacketsPage(Server& server, const Request& request)
{
    QList<qint64> ids;
    for (const auto& [id, packet] : server.state<MoneyBook>().packets())
        if (packet.sender == request.userId)
            ids.prepend(id);
    return pageOf(ids, request, 20, [&](qsizetype index) {
        return packetJson(server, server.state<MoneyBook>().packets().at(ids[index]), request.userId);
    });
}

// `party` selects the side of the transfer to compare with the user, so one function serves both
// the sent and the received list.
QJsonObject transfersPage(Server& server, const Request& request, UserId Transfer::* party)
{
    QList<qint64> ids;
    for (const auto& [id, transfer] : server.state<MoneyBook>().transfers())
        if (transfer.*party == request.userId)
            ids.prepend(id);
    return pageOf(ids, request, 20, [&](qsizetype index) {
        return transferJson(server.state<MoneyBook>().transfers().at(ids[index]), request.userId);
    });
}

QJsonObject storeCover(Server& server, const Request& request)
{
    const Upload upload = uploadOf(request);
    // The bytes are decoded before they are published, so a file that is no image gets neither an
    // address nor a cover id.
    if (QImage::fromData(upload.bytes).isNull())
        throw Refusal("图片格式不合法");
    const QString url = publish(server, upload.name, upload.bytes);
    return {{"id", server.state<MoneyBook>().addCover(url)}, {"url", url}};
}

/// Whatever has run out of time is refunded before the books are read or changed.
template <class Function>
auto settled(MoneyBook& book, Function function)
{
    // The clock is read at each request, not when the route is added. The handler is copied into
    // the wrapper, while the book is held by reference and must outlive the routes.
    return [&book, function](const Request& request) {
        book.expireBy(nowMs());
        return function(request);
    };
}

} // namespace

void addMoneyRoutes(Server& server)
{
    MoneyBook& book = server.state<MoneyBook>();
    // Needs no settling, as it reads only constants; the share limit is the same one that a
    // packet's JSON reports.
    server.get("/redPacket/config", [](const Request&) {
        return QJsonObject{{"currency", "CNY"},
                           {"maxShareAmount", amountText(MoneyBook::shareLimitCents)},
                           {"maxCount", MoneyBook::countLimit},
                           {"expireHours", MoneyBook::expireHours}};
    });
    server.post("/redPacket/cover", [&server](const Request& request) { return storeCover(server, request); });
    server.post("/redPacket/send", settled(book, [&server, &book](const Request& request) {
                    // A wrong password has to stop the request here, before the book creates the
                    // packet.
                    checkPayPassword(server, request);
                    return packetJson(server, book.sendRedPacket(request.userId, request.body), request.userId);
                }));
    server.get("/redPacket/{id}", settled(book, [&server, &book](const Request& request) {
                   return packetJson(server, book.packet(request.idArg(), request.userId), request.userId);
               }));
    server.post("/redPacket/{id}/claim", settled(book, [&server, &book](const Request& request) {
                    const MoneyBook::Claim& claim = book.claimRedPacket(request.userId, request.idArg());
                    // The packet is looked up after the claim, and the caller is shown as the
                    // claimer.
                    return claimJson(server, book.packets().at(request.idArg()), claim, request.userId);
                }));
    server.get("/redPacket/{id}/claims", settled(book, [&server, &book](const Request& request) {
                   return claimsPage(server, book.packet(request.idArg(), request.userId), request);
               }));
    server.get("/redPacket/sent",
               settled(book, [&server](const Request& request) { return sentPacketsPage(server, request); }));
    server.get("/redPacket/received",
               settled(book, [&server](const Request& request) { return receivedPacketsPage(server, request); }));

    server.post("/transfer/send", settled(book, [&server, &book](const Request& request) {
                    // As with red packets, the password comes before any change to the book.
                    checkPayPassword(server, request);
                    return transferJson(book.sendTransfer(request.userId, request.body), request.userId);
                }));
    server.get("/transfer/{id}", settled(book, [&book](const Request& request) {
                   return transferJson(book.transfer(request.idArg(), request.userId), request.userId);
               }));
    server.post("/transfer/{id}/claim", settled(book, [&book](const Request& request) {
                    // The answer is built from what the claim returns, so the caller needs no
                    // second request to see the outcome.
                    return transferJson(book.claimTransfer(request.userId, request.idArg()), request.userId);
                }));
    server.get("/transfer/sent", settled(book, [&server](const Request& request) {
                   // The member pointer is all that sets this list apart from the received one
                   // below.
                   return transfersPage(server, request, &Transfer::sender);
               }));
    server.get("/transfer/received", settled(book, [&server](const Request& request) {
                   return transfersPage(server, request, &Transfer::receiver);
               }));

    // A premium number as the mall knows it; 0 is the kind that an account holds.
    server.get("/user/beautiful/user/{id}", [&server](const Request& request) {
        // The account is the one named in the path, not the caller's.
        const Account& account = server.accounts().at(request.idArg());
        return QJsonObject{{"userId", idText(account.id)},
                           {"beautifulMark", account.profile.value("beautifulMark")},
                           {"isBfType", account.profile.value("isBfType")}};
    });
}

} // namespace ondrel::devserver
