/*
 * Keeps the stored messages about red packets, transfers and receipts consistent: it finds them by
 * business id, marks them claimed, announces claims and removes duplicates. SQL only narrows the
 * rows by a text search; the `Fund` parsed from each row then decides what it is about. Saving a
 * message removes the rows it supersedes at once, whereas the cleanup compares all money rows of a
 * chat and keeps the best of each fund.
 */
#include "core/common/json.h"
#include "core/common/log.h"
#include "core/database/db.h"
#include "core/database/message_index.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

#include <map>

namespace ondrel::store {

namespace {

enum class Kind { RedPacket, Transfer, Receipt };

/// What a money message is about. The ids of red packets and of transfers are counted apart.
struct Fund {
    Kind kind;
    QString id;

    bool operator==(const Fund&) const = default;
    // Needed for the map in `removeDuplicates`. The kind takes part, so red packet 7 and transfer
    // 7 stay two entries.
    bool operator<(const Fund& other) const { return std::tie(kind, id) < std::tie(other.kind, other.id); }

    /// The message id under which the client itself stores it.
    QString localMessageId() const
    {
        // Indexed by `Kind`, so the order must follow the enum. Transfer 42 gives "temp_tf_42".
        constexpr const char* prefixes[] = {"temp_rp_", "temp_tf_", "receipt_"};
        return prefixes[qToUnderlying(kind)] + id;
    }
};

// The receipt is tested first, since it also carries a transfer id. Whatever is neither receipt
// nor red packet counts as a transfer, so only money rows may be passed.
Fund fundOf(const MessageEntity& row)
{
    const Json content = Json::parse(row.content);
    if (content["isReceipt"].isTrue() || row.messageId.startsWith(u"receipt_"))
        return {Kind::Receipt, content["transferId"].text()};
    return {isRedPacket(row) ? Kind::RedPacket : Kind::Transfer, content.first("packetId", "transferId").text()};
}

// The message id alone is enough, which also catches a local copy whose content does not name the
// fund.
bool isAbout(const MessageEntity& row, const Fund& fund)
{
    return row.messageId == fund.localMessageId() || fundOf(row) == fund;
}

/// The money rows that may be about `id`; `isAbout` decides.
const std::string mentionsId = " AND (instr(content, ?2) OR instr(message_id, ?2))";

// The search is for a substring: 12 also finds 123, so callers must compare the parsed fund.
// SQLite finds an empty string in every text, so an empty id would return all money rows. Ordering
// by row id puts the first stored row first.
QList<MessageEntity> candidates(Db& db, const QString& owner, const QString& id)
{
    if (id.isEmpty())
        return {};
    return db.query<MessageEntity>(MessageIndex::money.select(sql::moneyScope(owner) + mentionsId + " ORDER BY id"),
                                   owner, id);
}

void removeRow(Db& db, const MessageEntity& row)
{
    db.remove<MessageEntity>("id = ?", row.id);
}

void markClaimed(Db& db, const QString& owner, const QString& id, std::initializer_list<Kind> kinds)
{
    for (const MessageEntity& row : candidates(db, owner, id)) {
        const Fund fund = fundOf(row);
        QJsonObject content = Json::parse(row.content).object();
        // Rows already flagged are skipped, so a repeated call writes nothing for them.
        if (fund.id != id || std::ranges::count(kinds, fund.kind) == 0 || Json(content)["isClaimed"].isTrue())
            continue;
        content["isClaimed"] = true;
        content["status"] = "CLAIMED";
        setContent(db, row, Json(content).encode());
    }
}

/// Of a receipt the client's own copy is kept, of anything else the server's; then the newest, then the first stored.
auto keepingOrder(const MessageEntity& row, const Fund& fund)
{
    // Tuples compare from left to right. A server copy of a transfer from time 90 beats a "temp_"
    // copy from time 200. If preference and time are equal, rows 5 and 9 compare as -5 and -9, and
    // row 5 stays.
    const bool isPreferred = fund.kind == Kind::Receipt
                                 ? row.messageId == fund.localMessageId()
                                 : !row.messageId.startsWith(u"temp_") && row.messageId != fund.id;
    return std::tuple(isPreferred, row.timestamp, -row.id);
}

void removeDuplicates(Db& db, const QList<MessageEntity>& rows)
{
    // The pointers refer to elements of `rows`, which must stay unchanged during the loop.
    std::map<Fund, const MessageEntity*> kept;
    for (const MessageEntity& row : rows) {
        const Fund fund = fundOf(row);
        // Without an id, unrelated rows would all count as copies of one fund.
        if (fund.id.isEmpty())
            continue;
        const auto [best, isFirst] = kept.try_emplace(fund, &row);
        if (isFirst)
            continue;
        const MessageEntity* loser = &row;
        // The better row takes the place in the map and the former holder becomes the loser, so
        // one pass leaves a single row for each fund.
        if (keepingOrder(row, fund) > keepingOrder(*best->second, fund))
            std::swap(loser, best->second);
        removeRow(db, *loser);
        debugLog(fund.kind == Kind::Receipt ? "[cleanupDuplicateFundMessages] Removed duplicate receipt: %1"
                                            : "[cleanupDuplicateFundMessages] Removed stale duplicate: %1",
                 loser->messageId);
    }
}

} // namespace

void removeSupersededMoney(Db& db, const MessageEntity& message)
{
    if (!isRedPacket(message) && !isTransfer(message))
        return;
    const Fund fund = fundOf(message);
    if (fund.id.isEmpty())
        return;
    // `mentionsId` already uses ?2, so the chat has to be ?3.
    const std::string sql = MessageIndex::money.select(sql::ownerOrEmpty + mentionsId + " AND session_id = ?3");
    for (const auto& row : db.query<MessageEntity>(sql, message.userId, fund.id, message.sessionId)) {
        if (!isAbout(row, fund))
            continue;
        removeRow(db, row);
        debugLog(fund.kind == Kind::Receipt ? "[saveMessage] Cleaned duplicate receipt: %1 (replaced by %2)"
                                            : "[saveMessage] Deleted duplicate fund message: %1 (replaced by %2)",
                 row.messageId, message.messageId);
    }
}

void announceClaimedMoney(Db& db, const QList<MessageEntity>& page)
{
    const auto announce = [&](Stream<QString> StoreEvents::* stream, const Json& id) {
        if (!id.text().isEmpty())
            db.announce(stream, id.text());
    };
    for (const MessageEntity& row : page) {
        if (isRedPacket(row) || isTransfer(row)) {
            const Json content = Json::parse(row.content);
            const QString status = content["status"].text();
            // Either sign is enough, as a row may have only one of them.
            const bool isClaimed = content["isClaimed"].isTrue() || status == u"CLAIMED";
            // A red packet with nothing left is announced like a claimed one. A claimed red packet
            // always ends in this branch, so the next one sees transfers and receipts only.
            if (isRedPacket(row) && (isClaimed || status == u"EXHAUSTED"))
                announce(&StoreEvents::packetClaimed, content["packetId"]);
            else if (isClaimed)
                announce(&StoreEvents::transferClaimed, content["transferId"]);
        } else if (isTip(row) && row.extraJson) {
            // A tip names the red packet or transfer in its extra data; the id it lacks is empty
            // and is not announced.
            const Json extra = Json::parse(*row.extraJson);
            announce(&StoreEvents::packetClaimed, extra["packetId"]);
            announce(&StoreEvents::transferClaimed, extra["transferId"]);
        }
    }
}

std::optional<MessageEntity> findMessageByFundBizId(Db& db, const QString& owner, const QString& bizId)
{
    // Declared outside `attempt`, so that a failed lookup returns an empty result.
    std::optional<MessageEntity> found;
    db.attempt("findMessageByFundBizId error", [&] {
        const auto rows = candidates(db, owner, bizId);
        const auto match = std::ranges::find_if(rows, [&](const MessageEntity& row) {
            return fundOf(row).kind != Kind::Receipt &&
                   (row.messageId == bizId || isAbout(row, {Kind::RedPacket, bizId}) ||
                    isAbout(row, {Kind::Transfer, bizId}));
        });
        if (match != rows.end())
            found = *match;
    });
    return found;
}

void markRedPacketMessageClaimed(Db& db, const QString& packetId, const QString& owner)
{
    db.attempt("markRedPacketMessageClaimed error", [&] { markClaimed(db, owner, packetId, {Kind::RedPacket}); });
}

void markTransferMessageClaimed(Db& db, const QString& transferId, const QString& owner)
{
    // A receipt carries the id of its transfer and is marked along with it.
    db.attempt("markTransferMessageClaimed error",
               [&] { markClaimed(db, owner, transferId, {Kind::Transfer, Kind::Receipt}); });
}

void cleanupDuplicateFundMessages(Db& db, const QString& owner, const QString& sessionId)
{
    const auto ofChat = [&](const MessageIndex& index) {
        return db.query<MessageEntity>(index.select(sql::moneyScope(owner) + " AND session_id = ?2"), owner, sessionId);
    };
    db.attempt("cleanupDuplicateFundMessages error", [&] {
        removeDuplicates(db, ofChat(MessageIndex::money));
        for (const MessageEntity& tip : ofChat(MessageIndex::obsoleteTransferTips)) {
            removeRow(db, tip);
            debugLog("[cleanupDuplicateFundMessages] Removed obsolete transfer tip: %1", tip.messageId);
        }
    });
}

} // namespace ondrel::store
