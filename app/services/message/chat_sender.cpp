/*
 * Sends messages and fills the gaps in a chat's sequence numbers. Most kinds go through `deliver`:
 * an echo is stored with a provisional number, a file is uploaded, the post waits for its turn in
 * the chat, and the reply settles the echo's row as sent or failed. A contact card is stored only
 * after the reply, and a resend reuses the stored message. The last echo time and the last turn
 * are kept per chat, which gives messages sent in quick succession their order. The sending
 * methods answer an empty text on success, `resendMessage` a text either way.
 */
#include "services/message/chat_sender.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/message_type.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/media/picture_decoder.h"
#include "core/network/api_exception.h"
#include "services/account/account_providers.h"
#include "services/message/active_chat_session.h"
#include "services/message/media_upload.h"
#include "services/message/message_content.h"
#include "services/message/message_order.h"
#include "services/message/message_providers.h"
#include "services/message/message_rules.h"
#include "services/message/server_message.h"
#include "services/message/session_memory_manager.h"
#include "services/people/people_rows.h"

namespace ondrel {

// `deliver` keeps a pointer to its kind while it is suspended, so each kind must be static. A
// `failure` that ends with a space gets the reason appended; one without, as the sticker's, stands
// alone.
struct ChatSender::Kind {
    MessageType type;
    const char* failure;
    /// It has a file to upload first.
    bool isMedia = false;
    /// Pictures and videos: they show their progress, and say so when the connection broke.
    bool isLarge = false;
    // Only `MessageStatus::failed` makes `settleFailed` update the conversation list, so another
    // status here leaves the list as it was.
    int failedStatus = MessageStatus::failed;
};

namespace {

constexpr qint64 toleratedClockLead = 5000;

Json replyField(const Json& reply, auto... keys)
{
    return reply.first(keys...).orElse(reply["data"].first(keys...));
}

/// The message as the conversation list is to show it after `reply`.
MessageEntity acknowledged(MessageEntity message, const Json& reply, const QString& content, const QString& fallbackId)
{
    message.messageId = MessageOrder::extractServerMessageId(reply).value_or(fallbackId);
    message.status = MessageStatus::sent;
    message.content = content;
    // A reply without a number or a time leaves the message with the one it had.
    if (const auto seqNo = replyField(reply, "seqNo", "seq_no").optInteger())
        message.seqNo = seqNo;
    if (const qint64 time = replyField(reply, "sendTime", "timestamp", "createTime").time(); time > 0)
        message.timestamp = message.sendTime = time;
    return message;
}

void updateSession(Db& db, const MessageEntity& message)
{
    store::updateSessionOnMessage(db, message.userId, message.sessionId, message, 0);
}

void saveWithSession(Db& db, const MessageEntity& message)
{
    store::saveMessage(db, message);
    updateSession(db, message);
}

MessageEntity saveEcho(Db& db, MessageEntity echo, QJsonObject extra, bool showInList)
{
    // The conversation may know of numbers that the stored rows are yet to get.
    const auto session = store::getSession(db, echo.userId, echo.sessionId).value_or(SessionEntity());
    // An absent number compares as the lowest, so either source may be missing. With rows up to 41
    // and a session at 45 this gives 45; with neither it gives 0.
    const qint64 highest =
        std::max(store::getMaxSeqNoOfSession(db, echo.userId, echo.sessionId, {}), session.lastSeqNo).value_or(0);
    // Places the echo after the highest known number and before the next whole one. With 45 and a
    // timestamp ending in 12345 it is 45 + 0.0001 + 0.0012345 = 45.0013345; the fraction can't
    // pass 0.0101, so the server's 46 still sorts as newer.
    extra["virtualSeqNo"] = double(highest) + 0.0001 + double(echo.timestamp % 100000) / 1e7;
    echo.extraJson = Json(extra).encode();
    store::saveMessage(db, echo);
    if (showInList)
        updateSession(db, echo);
    return echo;
}

bool wasRemovedByUser(Db& db, const MessageEntity& echo)
{
    const auto session = store::getSession(db, echo.userId, echo.sessionId);
    // Either the message itself was deleted, or the whole chat was cleared at or after the echo's
    // time. In both cases its row must not come back.
    return !store::getDeletedMessageIds(db, echo.userId, {echo.messageId}).isEmpty() ||
           (session && session->clearTimestamp >= echo.timestamp);
}

/// For an echo whose row went to the server's copy of another picture, which keeps the row's key.
void restore(Db& db, MessageEntity message)
{
    QJsonObject extra = Json::parse(message.extraJson.value_or(QString())).object();
    extra["clientMsgId"] = "c_" + message.messageId;
    message.extraJson = Json(extra).encode();
    message.id = 0;
    store::saveMessage(db, message);
}

void settleSent(Db& db, const MessageEntity& echo, MessageEntity sent)
{
    const QString& owner = echo.userId;
    // The echo's row is gone. It is written again only if the server's copy isn't stored, the user
    // didn't remove it, and the id isn't a "temp_" one; pictures and videos have "tmp_" ids and so
    // can come back.
    if (!store::getMessageByMessageId(db, owner, echo.messageId)) {
        if (!store::getMessageByMessageId(db, owner, sent.messageId) && !wasRemovedByUser(db, echo) &&
            !echo.messageId.startsWith(u"temp_"))
            restore(db, sent);
        return;
    }
    store::updateMessageStatusAndId(
        db, owner, {sent.content, sent.messageId, echo.messageId, sent.status, sent.timestamp, sent.seqNo});
    // Read again after the update, because the message may have been recalled while the post was
    // under way; such a message must not become the list's last message again.
    const auto row = store::getMessageByMessageId(db, owner, sent.messageId);
    if (!row || row->status == MessageStatus::recalled)
        return;
    // The echo was copied before the post, so the row's read flag may be the newer one.
    sent.isRead = row->isRead;
    updateSession(db, sent);
}

/// False when there is nothing left to mark: the message was recalled or deleted, or has arrived after all.
bool settleFailed(Db& db, MessageEntity echo, int status, bool isMedia)
{
    const auto row = store::getMessageByMessageId(db, echo.userId, echo.messageId);
    // Set before the branches, so that a restored row carries the failed status too.
    echo.status = status;
    if (row && row->status != MessageStatus::recalled)
        store::updateMessageStatusAndId(db, echo.userId, {echo.content, echo.messageId, echo.messageId, status});
    else if (!row && isMedia && !wasRemovedByUser(db, echo))
        restore(db, echo);
    else
        return false;
    if (status == MessageStatus::failed)
        updateSession(db, echo);
    return true;
}

QString reasonOf(const std::exception& error, bool nameBrokenConnection)
{
    const QString text = errorText(error);
    return nameBrokenConnection && text == QString(connectionFailure) ? "网络连接中断，请检查网络或稍后重试" : text;
}

QString idsAsJson(const QStringList& ids)
{
    // No ids give an empty text and not "[]".
    QJsonArray list;
    for (const QString& id : ids)
        list.append(idValue(id));
    return list.isEmpty() ? QString() : Json(list).encode();
}

/// For a reply without an id; never the same twice.
QString madeUpId()
{
    return MessageOrder::newClientMsgId().sliced(2);
}

} // namespace

ChatSender& ChatSender::instance()
{
    static ProcessWide<ChatSender> one;
    return one.get();
}

Task<QString> ChatSender::sendMessage(QString sessionId, TextDraft draft)
{
    static constexpr Kind kind{MessageType::Text, "发送失败: "};
    MessageApiService::SendOptions options{.atUserIds = idsAsJson(draft.mentionedUserIds),
                                           .clientMsgId = MessageOrder::newClientMsgId()};
    QJsonObject extra;
    if (const QString skin = MessageRules::bubbleSkinOf(rawUserProfileProvider().get()); !skin.isEmpty())
        extra["chatBubble"] = skin;
    if (const auto& quoted = draft.quotedMessage) {
        options.quoteMessageId = quoted->messageId;
        // The id is kept beside the copy of the quoted message because `resendMessage` reads it
        // back from the extra data.
        extra["quoteMessageId"] = quoted->messageId;
        extra["quoteMessage"] = QJsonObject{{"id", quoted->messageId},
                                            {"content", quoted->content},
                                            {"type", quoted->type},
                                            {"senderName", draft.quotedSenderName},
                                            {"status", quoted->status}};
    }
    return deliver(&kind, makeEcho(sessionId, kind, draft.text), extra, options);
}

Task<QString> ChatSender::sendSticker(QString sessionId, Json sticker)
{
    static constexpr Kind kind{
        .type = MessageType::Sticker, .failure = "表情发送失败", .failedStatus = MessageStatus::stickerFailed};
    QJsonObject content;
    for (const char* key : {"imageUrl", "thumbUrl", "name"})
        content[QLatin1String(key)] = sticker[key].text();
    for (const char* key : {"width", "height"})
        content[QLatin1String(key)] = sticker[key].orElse(QJsonValue(120)).value();
    return deliver(&kind, makeEcho(sessionId, kind, Json(content).encode()), {}, {});
}

Task<QString> ChatSender::sendImageMessage(QString sessionId, QString path)
{
    static constexpr Kind kind{MessageType::Image, "发送图片失败: ", true, true};
    // The echo takes its time first, so that pictures keep the order in which they were picked.
    MessageEntity echo = makeEcho(sessionId, kind, {}, path);
    QJsonObject content{{"url", path}, {"thumbUrl", path}, {"localPath", path}};
    // Measured in the background and added before `deliver`, so the stored echo already holds the
    // size.
    putMediaSize(content, co_await orElse(runInBackground([path] { return pictureFileSize(path); })));
    echo.content = Json(content).encode();
    co_return co_await deliver(&kind, echo, {}, {}, path);
}

Task<QString> ChatSender::sendVideoMessage(QString sessionId, QString path)
{
    static constexpr Kind kind{MessageType::Video, "视频发送失败: ", true, true};
    const Json content = QJsonObject{{"videoUrl", path}, {"poster", path}};
    return deliver(&kind, makeEcho(sessionId, kind, content.encode(), path), {}, {}, path);
}

Task<QString> ChatSender::sendVoiceMessage(QString sessionId, QString path, int seconds)
{
    // It is media but not large, so its id is made of the time alone and `makeEcho` needs no path.
    static constexpr Kind kind{MessageType::Voice, "发送语音失败: ", true};
    const Json content = QJsonObject{{"url", path}, {"duration", seconds}, {"localPath", path}};
    return deliver(&kind, makeEcho(sessionId, kind, content.encode()), {}, {}, path);
}

Task<QString> ChatSender::sendUserCard(QString sessionId, FriendEntity contact)
{
    static constexpr Kind kind{MessageType::UserCard, "发送名片失败: "};
    const Json content = QJsonObject{
        {"userId", contact.friendId}, {"nickName", profileOf(contact).shownName()}, {"headImage", contact.headImage}};
    const MessageEntity card = makeEcho(sessionId, kind, content.encode());
    try {
        // The card isn't in the store yet, so a failed post leaves no row to settle, and the error
        // text is all that remains.
        const MessageEntity sent = acknowledged(card, co_await post(card, card.content, {}), card.content, madeUpId());
        co_await db().write(saveWithSession, sent);
        repairGapBelow(sessionId, sent.seqNo);
        co_return {};
    } catch (const std::exception& error) {
        co_return kind.failure + errorText(error);
    }
}

Task<QString> ChatSender::resendMessage(MessageEntity message)
{
    // A row may hold the text code while its type name says otherwise; the name then decides, and
    // an unknown name stays text.
    if (MessageType(message.messageType) == MessageType::Text)
        message.messageType = int(parseMessageType(message.type).value_or(MessageType::Text));
    message.status = MessageStatus::uploading;
    const auto type = MessageType(message.messageType);
    const bool hasFile = type == MessageType::Image || type == MessageType::Voice || type == MessageType::Video;
    QString failure;
    try {
        co_await db().write(saveWithSession, message);
        showOwnChangeAtOnce(message.sessionId);
        QString content = message.content;
        if (hasFile && content.startsWith(u'{')) {
            QJsonObject object = Json::parse(content).object();
            // The local path comes first, so the file is found again even where an address stands
            // beside it.
            const QString address = Json(object).first("localPath", "videoUrl", "url").text();
            if (const auto path = ownLocalFile(MessageRules::plainChatMessage(message), address))
                object = co_await uploadMessageFile(type, object, *path);
            requireUploaded(type, object);
            content = Json(object).encode();
        }
        const Json extra = Json::parse(message.extraJson.value_or(QString()));
        // The same client id, so that a server which took the message before answers with it instead of a copy.
        const MessageApiService::SendOptions options{.quoteMessageId = extra["quoteMessageId"].text(),
                                                     .clientMsgId = extra["clientMsgId"].text()};
        MessageEntity sent = acknowledged(message, co_await post(message, content, options), content, madeUpId());
        // Undoes the time taken from the reply: a resent message keeps the time it had.
        sent.timestamp = sent.sendTime = message.timestamp;
        co_await db().write(settleSent, message, sent);
        repairGapBelow(message.sessionId, sent.seqNo);
        co_return "发送成功";
    } catch (const std::exception& error) {
        failure = "重发失败: " + reasonOf(error, true);
    }
    // C++ allows no `co_await` inside a catch block, so the failure is noted there and settled
    // here.
    co_await succeeds(db().write(settleFailed, message, MessageStatus::failed, hasFile));
    co_return failure;
}

MessageEntity ChatSender::makeEcho(const QString& sessionId, const Kind& kind, const QString& content,
                                   const QString& path)
{
    // After the newest shown message even when the server's clock is a little ahead, and after the echo before.
    qint64 time = nowMs();
    const auto shown = SessionMemoryManager::instance().getMessagesSync(sessionId);
    if (shown && !shown->isEmpty() && shown->first().timestamp < time + toleratedClockLead)
        time = std::max(time, shown->first().timestamp + 1);
    // A reference into the map, so the next line also records the time. With the clock at 1000000
    // and the newest shown message at 1003000, the echo gets 1003001 and the one after it at least
    // 1003002. A message at 1005000 or later is too far ahead and is ignored.
    qint64& last = m_lastEchoTimes[sessionId];
    last = time = std::max(time, last + 1);

    const QString owner = currentUserId();
    return {.userId = owner,
            .messageId =
                kind.isLarge ? QString("tmp_%1_%2").arg(time).arg(qHash(path)) : "temp_" + QString::number(time),
            .sessionId = sessionId,
            .sendId = owner,
            .recvId = SessionIdUtil::groupIdOf(SessionIdUtil::peerIdOf(sessionId, owner)),
            .type = nameOf(kind.type),
            .content = content,
            .timestamp = time,
            .isSelf = true,
            .status = kind.isMedia ? MessageStatus::uploading : MessageStatus::sending,
            .messageType = int(kind.type),
            .sendTime = time};
}

// Parameters come by value because the coroutine outlives the call that started it.
Task<QString> ChatSender::deliver(const Kind* kind, MessageEntity echo, QJsonObject extra,
                                  MessageApiService::SendOptions options, QString path)
{
    const QString id = echo.messageId;
    const Finally done(this, [id] { uploadProgressProvider().removeProgress(id); });
    // Every kind names itself, so that a copy that reached the server unanswered settles its echo.
    options.clientMsgId = firstFilled({options.clientMsgId, MessageOrder::newClientMsgId()});
    extra["clientMsgId"] = options.clientMsgId;
    // A text keeps its place from Enter on; a file's place is taken once it has been uploaded.
    std::optional<Turn> turn;
    if (!kind->isMedia)
        turn = takeTurn(echo.sessionId);
    // Completes the turn on each way out, by return or exception. Otherwise the next message in
    // the chat would wait for it without end. It also means that the next post starts only after
    // this message has been settled.
    const auto turnEnds = qScopeGuard([&turn] {
        if (turn)
            turn->done.complete();
    });
    QString failure;
    bool isStored = false;
    try {
        try {
            // The stored copy replaces the echo, since it carries the client id and provisional
            // number that a later restore needs.
            echo = co_await db().write(saveEcho, echo, extra, kind->isMedia);
        } catch (const std::exception&) {
            // No row holds the text now, so it is handed to whoever listens before the error goes
            // on to the outer catch.
            if (kind->type == MessageType::Text)
                notStored.publish(echo.sessionId, echo.content);
            throw;
        }
        showOwnChangeAtOnce(echo.sessionId);
        isStored = true;
        QString content = echo.content;
        if (kind->isMedia) {
            const Progress progress(this, [id](qint64 sent, qint64 total) {
                // A total of 0 would divide by zero.
                if (total > 0)
                    uploadProgressProvider().setProgress(id, double(sent) / double(total));
            });
            content =
                Json(co_await uploadMessageFile(kind->type, Json::parse(content).object(), path, progress)).encode();
        }
        // Taken this late, so that a text sent while a video uploads goes out without waiting for
        // the upload.
        if (!turn)
            turn = takeTurn(echo.sessionId);
        if (turn->before.isRunning())
            co_await turn->before;
        const Json reply = co_await post(echo, content, options);
        // Without an id in the reply, a picture or video gets a made-up one, and the other kinds
        // keep their echo's id.
        const MessageEntity sent = acknowledged(echo, reply, content, kind->isLarge ? madeUpId() : id);
        co_await db().write(settleSent, echo, sent);
        repairGapBelow(echo.sessionId, sent.seqNo);
        co_return {};
    } catch (const std::exception& error) {
        failure = kind->failure;
        if (failure.endsWith(u' '))
            failure += reasonOf(error, kind->isLarge);
    }
    // If the marking itself fails, it counts as marked, so the failure is still reported. An echo
    // that was stored but has nothing left to mark, for example because it was recalled, ends
    // without an error; one that was never stored still reports it.
    const bool marked = co_await orElse(db().write(settleFailed, echo, kind->failedStatus, kind->isMedia), true);
    co_return marked || !isStored ? failure : QString();
}

ChatSender::Turn ChatSender::takeTurn(const QString& sessionId)
{
    // Each send holds the end of the one before it and leaves its own as the last. For A, B and C
    // in one chat, B waits for A, and C waits for B alone.
    Turn turn{m_lastPosts.value(sessionId), {}};
    m_lastPosts[sessionId] = turn.done.task();
    return turn;
}

Task<Json> ChatSender::post(const MessageEntity& message, const QString& content,
                            const MessageApiService::SendOptions& options)
{
    const int sessionType = SessionIdUtil::isGroup(message.sessionId) ? SessionType::group : SessionType::oneToOne;
    return MessageApiService::sendMessage(content, message.userId, message.sessionId, sessionType, message.messageType,
                                          options);
}

Task<> ChatSender::repairGapBelow(QString sessionId, std::optional<qint64> seqNo)
{
    // An absent number compares as less than 0, so this covers it too.
    if (seqNo <= 0)
        co_return;
    // The bound is exclusive. For a message numbered 50 with 46 as the highest stored below it,
    // the fetch asks for what follows 46, up to 49; with 49 stored there is nothing to ask. A chat
    // without a numbered row below is left alone.
    const auto highest = co_await orElse(db().read(store::getMaxSeqNoOfSession, currentUserId(), sessionId, seqNo));
    if (highest > 0)
        co_await succeeds(fetchBetween(sessionId, *highest, *seqNo - 1));
}

Task<> ChatSender::repairGapAtEnd(QString sessionId)
{
    const QString owner = currentUserId();
    const auto session = co_await orElse(db().read(store::getSession, owner, sessionId));
    if (!session || session->lastSeqNo <= 0)
        co_return;
    const auto highest =
        co_await orElse(db().read(store::getMaxSeqNoOfSession, owner, sessionId, std::optional<qint64>()));
    // With 75 stored and the session at 80, the rows after 75 are fetched. Without a numbered row
    // there is no point to start from, so the stored ones are numbered first.
    co_await succeeds(highest > 0 ? fetchBetween(sessionId, *highest, *session->lastSeqNo)
                                  : numberStoredRows(sessionId));
}

Task<> ChatSender::catchUp(QString sessionId, qint64 seqNo)
{
    // The added 1 makes the bound include `seqNo`: if that message is already stored, nothing is
    // fetched. Unlike the two repairs above, a failure here reaches the caller.
    const auto highest = co_await db().read(store::getMaxSeqNoOfSession, currentUserId(), sessionId, seqNo + 1);
    // Without a numbered row, asking for all after 0 would begin at the chat's first message.
    if (highest > 0)
        co_await fetchBetween(sessionId, *highest, seqNo);
    else
        co_await fetchAndSave(sessionId, {});
}

/// The server decides how many it gives at a time, so this asks until the gap is closed.
Task<> ChatSender::fetchBetween(QString sessionId, qint64 highest, qint64 wanted)
{
    while (highest < wanted) {
        const qint64 before = highest;
        for (const MessageEntity& row : co_await fetchAndSave(sessionId, {.afterSeqNo = highest}))
            highest = std::max(highest, row.seqNo.value_or(0));
        // A batch that brings no higher number ends the loop, which would otherwise ask the same
        // question for ever.
        if (highest == before)
            co_return;
    }
}

/// Prefetched rows have no numbers. Asking for all that follows 0 would begin at the chat's very first message, so
/// this goes back from the newest as far as the store reaches.
Task<> ChatSender::numberStoredRows(QString sessionId)
{
    const auto stored = co_await db().read(store::getMessagePage, currentUserId(), sessionId, 1000);
    for (MessageApiService::HistoryQuery query{.limit = 30}; !stored.isEmpty();) {
        const auto page = co_await fetchAndSave(sessionId, query);
        // On an empty page this is the end iterator. The size test below must come first, because
        // it returns before `oldest` is read.
        const auto oldest = std::ranges::min_element(page, {}, &MessageEntity::seqNo);
        // Stops at a short page, at the time of the oldest stored row, or when the server gives
        // the same oldest message again. The exchange also moves the query on to the next older
        // page.
        if (page.size() < query.limit || oldest->timestamp <= stored.last().timestamp ||
            std::exchange(query.minId, oldest->messageId) == oldest->messageId)
            co_return;
    }
}

Task<QList<MessageEntity>> ChatSender::fetchAndSave(QString sessionId, MessageApiService::HistoryQuery query)
{
    const Json records = co_await MessageApiService::fetchMessageHistory(sessionId, query);
    QList<MessageEntity> rows;
    for (const Json& record : records.items()) {
        if (!record.isObject())
            continue;
        MessageEntity& row = rows.emplace_back(messageFromServer(record, currentUserId(), sessionId));
        // A flag already set stays set. Someone else's message also counts as read if its chat is
        // on screen, which is asked here because the store's thread can't.
        row.isRead |= record["isRead"].flag() || record["readStatus"].integer() == 1 ||
                      (!row.isSelf && ActiveChatSession::isOpen(sessionId));
    }
    co_await db().write(store::saveMessages, rows,
                        store::SaveOptions{.openSessionIds = ActiveChatSession::openSessionIds()});
    debugLog("[ChatSender] Gap repair saved %1 messages", QString::number(rows.size()));
    co_return rows;
}

} // namespace ondrel
