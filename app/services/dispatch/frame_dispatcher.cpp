#include "services/dispatch/frame_dispatcher.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/message_preview.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/database/sync_store.h"
#include "core/network/web_socket_manager.h"
#include "core/people/profile.h"
#include "services/account/account_providers.h"
#include "services/contacts/contact_badge_provider.h"
#include "services/dispatch/event_authority.h"
#include "services/feedback/feedback_util.h"
#include "services/message/active_chat_session.h"
#include "services/message/chat_sender.h"
#include "services/message/server_message.h"
#include "services/message/session_preview_coalescer.h"
#include "services/people/people_directory.h"
#include "services/sync/sync_service.h"

namespace ondrel {

namespace {

constexpr int largestBatch = 200;
constexpr qint64 firstEventType = 56;

struct StoredMessage {
    /// With the mention mark, when it has one.
    MessageEntity preview;
    Profile sender;
    bool counts = false;
    bool isMuted = false;
};

QString mentionMarkOf(const Frame& frame)
{
    QStringList ids;
    for (const Json& id : frame.field("atUserIds").decoded().items())
        ids.append(id.text());
    return ids.contains(frame.owner) ? store::mentionMark : ids.contains("-1") ? store::mentionAllMark : "";
}

/// The conversation's row, as a synchronisation left it, already reaches this message.
bool isCovered(const MessageEntity& message, const SessionEntity& session)
{
    if (message.seqNo && session.lastSeqNo)
        return session.lastSeqNo >= message.seqNo;
    return session.lastMessageId == message.messageId || session.lastMessageTime > message.timestamp;
}

QList<StoredMessage> saveFrames(Db& db, const QList<Frame>& frames)
{
    QList<StoredMessage> stored;
    for (const Frame& frame : frames) {
        const bool isNotice = frame.command == SocketCommand::SystemNotice;
        MessageEntity message = isNotice ? systemNoticeFromServer(frame.payload, frame.owner)
                                         : messageFromServer(frame.payload, frame.owner, frame.sessionId());
        if (message.sessionId.isEmpty() || !frame.field("messageId", "id", "tmpId").isPresent() || isBlankText(message))
            continue;
        // While the frame waited, a history page may have stored its message: without a number, and uncounted.
        const auto known = store::getMessageByMessageId(db, frame.owner, message.messageId);
        const bool isNew = !known || (frame.waited && message.seqNo && !known->seqNo);
        store::saveMessage(db, message);
        if (!isNew && !message.isSelf)
            continue;

        const auto session = store::getSession(db, frame.owner, message.sessionId);
        const bool isTip = isType(message.type, MessageType::TimeTip) || isType(message.type, MessageType::TextTip);
        const bool counts = !message.isSelf && !isTip && !(frame.waited && session && isCovered(message, *session));
        if (counts && frame.command == SocketCommand::GroupMessage)
            message.content.prepend(mentionMarkOf(frame));
        stored.append({message, Profile::senderOf(frame.payload), counts, session && session->isDnd});
    }
    return stored;
}

} // namespace

FrameDispatcher& FrameDispatcher::instance()
{
    static ProcessWide<FrameDispatcher> one;
    return one.get();
}

FrameDispatcher::FrameDispatcher()
{
    WebSocketManager::instance().messageStream().listen(this, [this](const Json& raw) { receive(raw); });
    isSyncingProvider().listen(this, [this](bool syncing) {
        // The synchronisation compares the server's rows with ours, so ours must be up to date.
        if (syncing)
            SessionPreviewCoalescer::instance().flushAll();
        else
            flushWsBuffer();
    });
}

void FrameDispatcher::receive(const Json& raw)
{
    Frame frame(raw, currentUserId());
    if (frame.owner.isEmpty())
        return;
    switch (frame.command) {
    case SocketCommand::ForcedOffline: onSignInEnded(frame); return;
    case SocketCommand::OnlineStatus:
        db().write(store::updateUserOnlineStatus, frame.owner, frame.field("userId", "friendId").text(),
                   frame.field("online").flag(), frame.field("isBusy").flag());
        return;
    case SocketCommand::PrivateMessage:
    case SocketCommand::GroupMessage:
    case SocketCommand::SystemNotice:
    case SocketCommand::Event:
        if (!frame.data.isObject())
            return;
        // A ringing call cannot wait for a synchronisation; a signal is never stored, a call's record is.
        if (isCallSignal(frame.type))
            return announceCall(frame.type, frame);
        if (isCallRecord(frame.type) && frame.command != SocketCommand::Event)
            announceCall(qint64(MessageType::CallHangUp), frame);
        frame.waited = isSyncingProvider().get();
        m_buffer.push_back(std::move(frame));
        return flushWsBuffer();
    default: return;
    }
}

void FrameDispatcher::flushWsBuffer()
{
    if (!m_flushing.isRunning() && !m_buffer.empty())
        m_flushing = drain();
}

bool FrameDispatcher::isMessage(const Frame& frame)
{
    return frame.command != SocketCommand::Event && frame.type < firstEventType && !handlerFor(frame);
}

Task<> FrameDispatcher::drain()
{
    // From the event loop, so that the frames of one read are stored in one job.
    co_await delay(0ms);
    while (!m_buffer.empty() && !isSyncingProvider().get()) {
        QList<Frame> frames;
        do {
            frames.append(std::move(m_buffer.front()));
            m_buffer.pop_front();
        } while (!m_buffer.empty() && frames.size() < largestBatch && isMessage(frames[0]) &&
                 isMessage(m_buffer.front()));
        const bool isMessages = isMessage(frames[0]);
        try {
            co_await (isMessages ? storeMessages(frames) : handleEvent(frames[0]));
            // The store writes again, so what it refused before can be fetched now.
            if (isMessages && !m_missed.empty())
                recoverMissed(0ms);
        } catch (const std::exception& error) {
            debugLog("[FrameDispatcher] frame dropped: %1", errorText(error));
            if (isMessages)
                noteMissed(frames);
        }
    }
    for (Frame& frame : m_buffer)
        frame.waited = true;
}

Task<> FrameDispatcher::storeMessages(QList<Frame> frames)
{
    bool alerts = false;
    for (const auto& [preview, sender, counts, isMuted] : co_await db().write(saveFrames, frames)) {
        const bool unread = counts && !ActiveChatSession::isOpen(preview.sessionId);
        people().learn([&] {
            Profile named = sender;
            named.userId = preview.sendId;
            return named;
        }());
        SessionPreviewCoalescer::instance().schedule(preview.userId, preview.sessionId, preview, unread);
        alerts |= unread && !isMuted;
    }
    if (alerts)
        FeedbackUtil::playMessageTip();
}

void FrameDispatcher::noteMissed(const QList<Frame>& frames)
{
    const bool wasEmpty = m_missed.empty();
    for (const Frame& frame : frames) {
        const MessageEntity message = messageFromServer(frame.payload, frame.owner, frame.sessionId());
        if (!message.sessionId.isEmpty() && message.seqNo > 0)
            m_missed[message.sessionId] = std::max(m_missed[message.sessionId], *message.seqNo);
    }
    if (wasEmpty && !m_missed.empty())
        recoverMissed(1s);
}

/// The messages that a full disk refused are fetched again as the gap repair would, without waiting for the chat to be
/// opened again: at once when a later push is stored, and otherwise by tries ever further apart.
Task<> FrameDispatcher::recoverMissed(std::chrono::milliseconds firstWait)
{
    // Past these, opening the chat repairs it as ever.
    constexpr int mostTries = 20;
    co_await m_recovery.restart();
    auto wait = firstWait;
    for (int tries = 0; tries < mostTries && !m_missed.empty(); ++tries) {
        co_await delay(scaled(wait));
        for (const auto& [sessionId, seqNo] : std::map(m_missed))
            if (co_await succeeds(ChatSender::instance().catchUp(sessionId, seqNo)) && m_missed.contains(sessionId) &&
                m_missed[sessionId] == seqNo)
                m_missed.erase(sessionId);
        wait = std::clamp<std::chrono::milliseconds>(wait * 2, 1s, 30s);
    }
    m_missed.clear();
}

Task<> FrameDispatcher::handleEvent(Frame frame)
{
    if (frame.isUserChat() && !co_await db().read(mayAct, frame)) {
        debugLog("[FrameDispatcher] event %1 refused from %2", QString::number(frame.type), frame.senderId());
        co_return;
    }

    // Recorded under the id that the synchronisation knows it by, so that each event acts once.
    bool isRepeat = false;
    if (const QString eventId = frame.field("eventId").text(); !eventId.isEmpty()) {
        const UserEventEntity event{.userId = frame.owner,
                                    .eventId = eventId,
                                    .eventType = int(frame.type),
                                    .sessionId = frame.field("sessionId").optText(),
                                    .bizId = frame.field("bizId").optText(),
                                    .payloadJson = frame.payload.encode(),
                                    .createTime = frame.field("createTime").time(nowMs())};
        isRepeat = !co_await db().write(store::recordUserEvent, event);
    }
    // A synchronisation counts the requests that it records, but not their answers.
    if (!isRepeat || (frame.waited && !isRequest(MessageType(frame.type))))
        contactBadgeProvider().countEvent(frame.requestType, EventParties::of(frame.payload, frame.data));
    // The synchronisation only records most events, so their handlers run all the same; they can be repeated safely.
    if (const Handler handler = handlerFor(frame))
        co_await (this->*handler)(frame);
}

void FrameDispatcher::announceCall(qint64 type, const Frame& frame)
{
    constexpr qint64 longestRingMs = 35'000;
    const bool closes = isClosingCallSignal(type);
    const bool isStale = frame.field("sendTime", "createTime").time(nowMs()) < nowMs() - longestRingMs;
    if (closes || !(frame.isOwn() || isStale))
        callSignals.publish(type, frame);
}

} // namespace ondrel
