#include "features/message/chat/chat_history.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/api/message_api_service.h"
#include "services/message/chat_members.h"
#include "services/message/server_message.h"
#include "services/sync/history_pages.h"

namespace ondrel {

namespace {

std::optional<qint64> smaller(std::optional<qint64> a, std::optional<qint64> b)
{
    return a && b ? std::min(a, b) : a ? a : b;
}

std::optional<qint64> smallestId(const QList<MessageEntity>& messages)
{
    std::optional<qint64> smallest;
    for (const MessageEntity& message : messages)
        smallest = smaller(smallest, parseInteger(message.messageId));
    return smallest;
}

/// The server's id of the oldest message of a page. Echoes have none, and a recall tip may stand alone in a gap.
std::optional<qint64> oldestId(const QList<MessageEntity>& page)
{
    for (auto message = page.crbegin(); message != page.crend(); ++message)
        if (const auto id = parseInteger(message->messageId); id && message->status != MessageStatus::recalled)
            return id;
    return {};
}

/// The newest message whose predecessor by number is missing from the middle of a page; empty when there is none.
QString idAfterGap(const QList<MessageEntity>& page, const QSet<QString>& checked)
{
    QSet<qint64> numbers;
    for (const MessageEntity& message : page)
        numbers.insert(message.seqNo.value_or(0));
    const auto oldest = smallestId(page);
    for (const MessageEntity& message : page)
        if (message.seqNo > 1 && !numbers.contains(*message.seqNo - 1) && parseInteger(message.messageId) > oldest &&
            !checked.contains(message.messageId))
            return message.messageId;
    return {};
}

/// What the chat needs to know of the stored window, read where it is stored: a long window is costly to hand over.
struct WindowSummary {
    qsizetype size = 0;
    std::optional<qint64> oldestId;
};

WindowSummary summariseWindow(Db& db, const QString& owner, const QString& sessionId, int limit)
{
    const auto page = store::getMessagePage(db, owner, sessionId, limit);
    return {page.size(), oldestId(page)};
}

QString findIdAfterGap(Db& db, const QString& owner, const QString& sessionId, int limit, const QSet<QString>& checked)
{
    return idAfterGap(store::getMessagePage(db, owner, sessionId, limit), checked);
}

} // namespace

ChatHistory::ChatHistory(const QString& sessionId, ChatMembers* members, QObject* parent)
    : QObject(parent), m_sessionId(sessionId), m_owner(currentUserId()), m_members(members), m_stream(sessionId, this)
{}

Task<> ChatHistory::loadHistory()
{
    co_await succeeds(loadNewestPage());
    repairGaps();
}

Task<> ChatHistory::loadNewestPage()
{
    const auto stored = co_await db().read(store::getMessagePage, m_owner, m_sessionId, pageSize);
    const auto session = co_await db().read(store::getSession, m_owner, m_sessionId);
    if (!stored.isEmpty() && session && session->lastMessageId == stored.first().messageId)
        co_return;
    m_noMoreHistory |= co_await saveHistoryPage(m_owner, m_sessionId, co_await fetchPage({}));
}

Task<> ChatHistory::loadMoreHistory()
{
    if (m_isLoadingMore)
        co_return;
    m_isLoadingMore = true;
    const Finally idle(this, [this] { m_isLoadingMore = false; });
    try {
        co_await loadOlderPage();
    } catch (const std::exception& error) {
        debugLog("[loadMoreHistory] error: %1", errorText(error));
    }
    repairGaps();
}

/// Pushes that were missed leave gaps between stored messages. Nobody waits for this, so that a chat scrolls offline.
void ChatHistory::repairGaps()
{
    if (!m_repairing.isRunning())
        m_repairing = succeeds(fetchMissingPages());
}

Task<> ChatHistory::fetchMissingPages()
{
    for (;;) {
        // One more than is shown, for a gap just beyond the oldest.
        const QString id =
            co_await db().read(findIdAfterGap, m_owner, m_sessionId, m_stream.messageLimit() + 1, m_checkedGaps);
        if (id.isEmpty())
            co_return;
        co_await saveHistoryPage(m_owner, m_sessionId, co_await fetchPage(id));
        m_checkedGaps.insert(id);
    }
}

Task<> ChatHistory::loadOlderPage()
{
    const int window = m_stream.messageLimit();
    const auto readWider = [&] { return db().read(summariseWindow, m_owner, m_sessionId, window + pageSize); };
    auto stored = co_await readWider();
    // A page of which every message was deleted here brings nothing, so the next one is asked for.
    for (const qsizetype before = std::min<qsizetype>(stored.size, window);
         stored.size <= before && !m_noMoreHistory;) {
        const auto cursor = smaller(stored.oldestId, m_oldestServerMessageId);
        const auto page = co_await fetchPage(cursor ? QString::number(*cursor) : QString());
        const auto batchMin = smallestId(page);
        if (!batchMin || (cursor && batchMin >= cursor)) {
            m_noMoreHistory = true;
            co_return;
        }
        m_noMoreHistory = co_await saveHistoryPage(m_owner, m_sessionId, page);
        m_oldestServerMessageId = batchMin;
        stored = co_await readWider();
    }
    m_stream.setMessageLimit(std::max(m_stream.messageLimit(), int(stored.size)));
}

Task<QList<MessageEntity>> ChatHistory::fetchPage(QString minId)
{
    Json records;
    if (SessionIdUtil::isGroup(m_sessionId) && m_members->groupMembers().isEmpty()) {
        const Json answer = co_await MessageApiService::fetchMessageHistoryWithSender(pageSize, m_sessionId, minId);
        m_members->processAndCacheSenderMap(answer["senderMap"]);
        records = answer.first("messages", "records", "list");
    } else {
        records = co_await MessageApiService::fetchMessageHistory(m_sessionId, {.limit = pageSize, .minId = minId});
    }
    QList<MessageEntity> page;
    for (const Json& record : records.items())
        if (record.isObject())
            page.append(messageFromServer(record, m_owner, m_sessionId));
    co_return page;
}

Task<bool> ChatHistory::reach(QString messageId)
{
    const auto row = co_await orElse(db().read(store::getMessageByMessageId, m_owner, messageId));
    if (!row)
        co_return false;
    const int count = co_await orElse(db().read(store::countMessagesSince, m_owner, m_sessionId, row->timestamp));
    if (m_stream.messageLimit() < count + 15)
        m_stream.setMessageLimit(count + 25);
    co_return true;
}

} // namespace ondrel
