#include "core/common/message_type.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/db.h"
#include "core/database/message_index.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"

namespace ondrel::store {

namespace {

const std::string newestFirst = " ORDER BY timestamp DESC, id DESC";

/// Signalling and notices, which no chat shows.
const std::string& notHidden()
{
    static const std::string test = [] {
        using enum MessageType;
        std::string codes = std::to_string(int(FriendRequest));
        for (int code = int(FriendRequest) + 1; code <= int(SignInRevoked); ++code)
            codes += ", " + std::to_string(code);
        for (MessageType type :
             {NewDeviceRequest, GroupCreated, GroupAllMuted, GroupMemberMuted, GroupChanged, GroupMembersChanged})
            codes += ", " + std::to_string(int(type));
        return "type NOT IN (" + codes + ") AND message_type NOT IN (" + codes + ")";
    }();
    return test;
}

QStringList buildSessionIdSet(const QString& sessionId)
{
    if (SessionIdUtil::isGroup(sessionId))
        return {sessionId, SessionIdUtil::groupIdOf(sessionId)};
    return {sessionId};
}

QStringList ownerAndNobody(const QString& owner)
{
    return owner.isEmpty() ? QStringList{owner} : QStringList{owner, QString()};
}

/// A chat's rows lie in a few ranges of the indexes. Each is read by itself, up to its own limit, since one query over
/// all of them would sort the whole chat.
template <class... Values>
QList<MessageEntity> fromEachRange(Db& db, const QStringList& owners, const QString& sessionId,
                                   const MessageIndex& bySession, const std::string& rest, const Values&... values)
{
    QList<MessageEntity> rows;
    const auto read = [&](const MessageIndex& index, const std::string& column, const QString& key) {
        const std::string sql = index.select(sql::ownerOnly + " AND " + column + " = ?2 AND " + rest);
        for (const QString& owner : owners)
            rows += db.query<MessageEntity>(sql, owner, key, values...);
    };
    for (const QString& id : buildSessionIdSet(sessionId))
        read(bySession, "session_id", id);
    read(MessageIndex::byReceiver, "recv_id", sessionId);
    read(MessageIndex::bySender, "send_id", sessionId);
    return rows;
}

QList<MessageEntity> page(Db& db, const QStringList& owners, const QString& sessionId, int limit)
{
    limit = std::max(limit, 0);
    auto rows =
        fromEachRange(db, owners, sessionId, MessageIndex::byTime, notHidden() + newestFirst + " LIMIT ?3", limit);
    std::ranges::sort(rows, std::greater(), [](const MessageEntity& row) { return std::pair(row.timestamp, row.id); });
    const auto repeated = std::ranges::unique(rows, {}, &MessageEntity::id);
    rows.resize(std::min<qsizetype>(limit, rows.size() - std::ssize(repeated)));
    return rows;
}

template <class... Values>
QList<MessageEntity> search(Db& db, const QString& owner, const QString& sessionId, const std::string& test,
                            const Values&... values)
{
    return db.query<MessageEntity>(MessageIndex::byTime.select(sql::ownerOrEmpty + " AND session_id" + sql::inList(2) +
                                                               " AND " + test + newestFirst),
                                   owner, buildSessionIdSet(sessionId), values...);
}

} // namespace

QList<MessageEntity> getMessagePage(Db& db, const QString& owner, const QString& sessionId, int limit)
{
    db.writeLater([=](Db& later) { cleanupDuplicateFundMessages(later, owner, sessionId); });
    auto rows = page(db, ownerAndNobody(owner), sessionId, limit);
    announceClaimedMoney(db, rows);
    return rows;
}

void watchMessagePage(const QObject* context, const QString& owner, const QString& sessionId, int limit,
                      Watcher<QList<MessageEntity>> watcher, OnWatchError onError)
{
    db().watch(
        context, Table::Messages, [=](Db& db) { return page(db, {owner}, sessionId, limit); }, std::move(watcher),
        std::move(onError));
}

std::optional<MessageEntity> getLastMessageOfSession(Db& db, const QString& owner, const QString& sessionId)
{
    const auto rows = page(db, ownerAndNobody(owner), sessionId, 1);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

std::optional<MessageEntity> getMessageByMessageId(Db& db, const QString& owner, const QString& messageId)
{
    // The owner's row goes before one of no account.
    return db.first<MessageEntity>(sql::ownerOrEmpty + " AND message_id = ?2 ORDER BY user_id DESC", owner, messageId);
}

int countMessagesSince(Db& db, const QString& owner, const QString& sessionId, qint64 timestamp)
{
    return int(
        fromEachRange(db, ownerAndNobody(owner), sessionId, MessageIndex::byTime, "timestamp >= ?3", timestamp).size());
}

std::optional<qint64> getMaxSeqNoOfSession(Db& db, const QString& owner, const QString& sessionId,
                                           std::optional<qint64> excludeSeqNo)
{
    std::optional<qint64> highest;
    for (const MessageEntity& row : fromEachRange(db, ownerAndNobody(owner), sessionId, MessageIndex::bySeqNo,
                                                  "seq_no < ?3 ORDER BY seq_no DESC LIMIT 1",
                                                  excludeSeqNo.value_or(std::numeric_limits<qint64>::max())))
        highest = std::max(highest, row.seqNo);
    return highest;
}

QSet<QString> getDeletedMessageIds(Db& db, const QString& owner, const QStringList& messageIds)
{
    if (messageIds.isEmpty() || !db.exists<DeletedMessageEntity>(sql::ownerOrEmpty, owner))
        return {};
    const auto ids = db.column<QString>("SELECT message_id FROM deleted_messages WHERE " + sql::ownerOrEmpty +
                                            " AND message_id" + sql::inList(2),
                                        owner, messageIds);
    return {ids.begin(), ids.end()};
}

QList<MessageEntity> searchSessionMessages(Db& db, const QString& owner, const QString& sessionId,
                                           const QString& keyword)
{
    const QString wanted = keyword.trimmed();
    if (wanted.isEmpty())
        return {};
    // LIKE folds the case of ASCII alone, so the other letters that have one are left open and compared here.
    QString pattern = sql::containing(wanted);
    for (QChar& letter : pattern)
        if (letter.unicode() > 0x7F && letter.toLower() != letter.toUpper())
            letter = '_';
    auto rows = search(db, owner, sessionId,
                       "(message_type = " + std::to_string(int(MessageType::Text)) + " OR type IN ('text', '" +
                           std::to_string(int(MessageType::Text)) + "')) AND content" + sql::like(3),
                       pattern);
    rows.removeIf([&](const MessageEntity& row) { return !row.content.contains(wanted, Qt::CaseInsensitive); });
    return rows;
}

QList<MessageEntity> searchSessionMessagesByType(Db& db, const QString& owner, const QString& sessionId,
                                                 const QStringList& types, const QList<qint64>& messageTypes)
{
    return search(db, owner, sessionId, "(type" + sql::inList(3) + " OR message_type" + sql::inList(4) + ")", types,
                  messageTypes);
}

} // namespace ondrel::store
