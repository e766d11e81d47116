#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/chat_rows.h"
#include "core/database/db.h"
#include "core/database/message_rules.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"

#include <QElapsedTimer>

#include <map>

namespace ondrel::store {

namespace {

/// A tip stored without its message has only the time of the recall; the server's corrects it when further off.
constexpr qint64 recallTimeToleranceMs = 60'000;

/// One call of `saveMessages`.
class Batch {
public:
    Batch(Db& db, QList<MessageEntity> messages, const SaveOptions& options)
        : m_db(db), m_options(options), m_owner(messages.first().userId), m_messages(std::move(messages))
    {}

    void run()
    {
        QElapsedTimer clock;
        clock.start();
        const qsizetype given = m_messages.size();
        dropDeleted();
        dropCleared();
        takeRecallEvents();
        findStoredRows();
        for (MessageEntity& message : m_messages)
            write(message);
        // Sessions go first, so that a recall takes back the preview and the count that its target has just given.
        for (const Touched& session : m_touched)
            updateSession(session);
        for (const MessageEntity& event : std::as_const(m_recallEvents))
            applyRecall(event);
        debugLog("⏱️ [DB PERF] saveMessages 批量保存完成 | 传入: %1条, 过滤有效: %2条, 撤回事件: %3条 | 耗时: %4ms",
                 QString::number(given), QString::number(m_messages.size()), QString::number(m_recallEvents.size()),
                 QString::number(clock.elapsed()));
    }

private:
    struct Touched {
        const MessageEntity* newest;
        QSet<QString> unreadIds;
    };

    void dropDeleted()
    {
        if (m_owner.isEmpty())
            return;
        // The recall of a deleted message would bring it back as a tip.
        const auto recalledId = [](const MessageEntity& message) {
            return isRecallEvent(message) ? message.content.trimmed() : QString();
        };
        QStringList ids;
        for (const MessageEntity& message : std::as_const(m_messages))
            for (const QString& id : {message.messageId, recalledId(message)})
                if (!id.isEmpty())
                    ids.append(id);
        const QSet<QString> deleted = getDeletedMessageIds(m_db, m_owner, ids);
        if (!deleted.isEmpty())
            m_messages.removeIf([&](const MessageEntity& message) {
                return deleted.contains(message.messageId) || deleted.contains(recalledId(message));
            });
    }

    void dropCleared()
    {
        std::map<QString, Namesakes> chats;
        m_messages.removeIf([&](const MessageEntity& message) {
            if (message.sessionId.isEmpty())
                return false;
            const Namesakes& chat =
                chats.try_emplace(message.sessionId, m_db, sql::ownerOrEmpty, m_owner, message.sessionId).first->second;
            const qint64 cleared = chat.homeOf(message.sessionId, message.sendId, message.recvId).clearTime();
            return cleared > 0 && message.timestamp <= cleared;
        });
    }

    void takeRecallEvents()
    {
        for (const MessageEntity& message : std::as_const(m_messages))
            if (isRecallEvent(message) && !message.content.trimmed().isEmpty())
                m_recallEvents.append(message);
        m_messages.removeIf(isRecallEvent);
    }

    void findStoredRows()
    {
        QStringList ids;
        for (const MessageEntity& message : std::as_const(m_messages))
            ids.append(message.messageId);
        for (const auto& row :
             m_db.select<MessageEntity>(sql::ownerOrEmpty + " AND message_id" + sql::inList(2), m_owner, ids))
            if (!row.userId.isEmpty() || !m_stored.contains(row.messageId))
                m_stored.insert(row.messageId, row);
        for (MessageEntity& message : m_messages) {
            if (m_stored.contains(message.messageId))
                continue;
            if (auto found = echoOf(m_db, message); found || (found = adoptInviteCard(m_db, message)))
                m_stored.insert(message.messageId, *found);
        }
    }

    void write(MessageEntity& message)
    {
        const auto stored = m_stored.constFind(message.messageId);
        const bool isNew = stored == m_stored.cend();
        if (isNew) {
            message.id = 0;
            m_db.replace(message);
        } else if (stored->status == MessageStatus::recalled) {
            retime(*stored, message);
            // The preview must not show what was recalled.
            message.type = stored->type;
            message.content = stored->content;
        } else {
            overwrite(*stored, message);
        }
        touch(message, isNew);
    }

    void retime(const MessageEntity& tip, const MessageEntity& message)
    {
        if (message.timestamp > 0 &&
            qAbs(message.timestamp - std::max<qint64>(tip.timestamp, 0)) > recallTimeToleranceMs)
            m_db.run("UPDATE messages SET timestamp = ?, send_time = ? WHERE id = ?", message.timestamp,
                     message.sendTime, tip.id);
    }

    void overwrite(const MessageEntity& stored, const MessageEntity& message)
    {
        MessageEntity row = mergedOver(stored, message);
        if (SessionIdUtil::isP2p(stored.sessionId) && !SessionIdUtil::isP2p(row.sessionId))
            row.sessionId = stored.sessionId;
        qint64& latest = m_latestTimes[stored.id];
        row.timestamp = latest = std::max({latest, stored.timestamp, message.timestamp});
        // An echo keeps its place in the chat.
        if (isTemporaryId(stored.messageId) && stored.timestamp > 0)
            row.timestamp = row.sendTime = latest = stored.timestamp;
        m_db.replace(row);
    }

    void touch(const MessageEntity& message, bool isNew)
    {
        if (message.sessionId.isEmpty())
            return;
        const auto [position, isFirst] = m_positions.try_emplace(message.sessionId, m_touched.size());
        if (isFirst)
            m_touched.push_back({&message});
        Touched& session = m_touched[position->second];
        if (message.timestamp > session.newest->timestamp)
            session.newest = &message;
        if (isNew && !message.isSelf && !message.isRead && !m_options.isHistorySync)
            session.unreadIds.insert(message.messageId);
    }

    void updateSession(const Touched& session)
    {
        const MessageEntity& newest = *session.newest;
        const bool isOpen = std::ranges::any_of(m_options.openSessionIds, [&](const QString& id) {
            return SessionIdUtil::matches(id, newest.sessionId, m_owner);
        });
        const int unread = isOpen ? 0 : static_cast<int>(session.unreadIds.size());
        m_db.attempt("Error updating session preview on saveMessages",
                     [&] { updateSessionOnMessage(m_db, newest.userId, newest.sessionId, newest, unread); });
    }

    void applyRecall(const MessageEntity& event)
    {
        const Json extra = Json::parse(event.extraJson.value_or(QString()));
        recallMessage(
            m_db, event.userId,
            {.sessionId = event.sessionId,
             .messageId = event.content.trimmed(),
             .recallerName = event.isSelf ? selfRecaller : extra.firstFilled("sendNickName").text(unknownRecaller),
             .sendId = event.sendId,
             .timestamp = event.timestamp});
    }

    Db& m_db;
    const SaveOptions& m_options;
    const QString m_owner;
    QList<MessageEntity> m_messages;
    QList<MessageEntity> m_recallEvents;
    /// By the id of the message that replaces the row.
    QHash<QString, MessageEntity> m_stored;
    /// By row id.
    QHash<qint64, qint64> m_latestTimes;
    /// In the order of first appearance, with each session id's position.
    std::vector<Touched> m_touched;
    std::unordered_map<QString, size_t> m_positions;
};

} // namespace

void saveMessages(Db& db, QList<MessageEntity> messages, const SaveOptions& options)
{
    if (!messages.isEmpty())
        Batch(db, std::move(messages), options).run();
}

} // namespace ondrel::store
