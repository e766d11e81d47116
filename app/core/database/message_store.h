#pragma once

#include "core/database/entities.h"
#include "core/database/watcher.h"

#include <QSet>
#include <QStringList>

/// The messages of the local store. Run each as `db().read(…)` or `db().write(…)`, as its group says.
namespace ondrel::store {

// Reads. Lists come newest first.

/// The newest `limit` messages that a chat shows. Announces the claimed money among them and queues
/// `cleanupDuplicateFundMessages`.
QList<MessageEntity> getMessagePage(Db& db, const QString& owner, const QString& sessionId, int limit);
/// The same page, of the owner's own rows and without those effects. Called on the UI thread; ends with `context`.
void watchMessagePage(const QObject* context, const QString& owner, const QString& sessionId, int limit,
                      Watcher<QList<MessageEntity>> watcher, OnWatchError onError = {});
std::optional<MessageEntity> getLastMessageOfSession(Db& db, const QString& owner, const QString& sessionId);
std::optional<MessageEntity> getMessageByMessageId(Db& db, const QString& owner, const QString& messageId);
/// How many of the chat's messages are no older than `timestamp`.
int countMessagesSince(Db& db, const QString& owner, const QString& sessionId, qint64 timestamp);
/// The highest sequence number of the chat; with `excludeSeqNo`, the highest below it.
std::optional<qint64> getMaxSeqNoOfSession(Db& db, const QString& owner, const QString& sessionId,
                                           std::optional<qint64> excludeSeqNo);
/// Those of `messageIds` that the user has deleted here.
QSet<QString> getDeletedMessageIds(Db& db, const QString& owner, const QStringList& messageIds);
/// The text messages that contain `keyword`, in any case.
QList<MessageEntity> searchSessionMessages(Db& db, const QString& owner, const QString& sessionId,
                                           const QString& keyword);
QList<MessageEntity> searchSessionMessagesByType(Db& db, const QString& owner, const QString& sessionId,
                                                 const QStringList& types, const QList<qint64>& messageTypes);
/// The earliest stored message of a red packet or transfer, never a receipt. An empty owner means any account.
std::optional<MessageEntity> findMessageByFundBizId(Db& db, const QString& owner, const QString& bizId);

// Writes.

/// Stores a message for its `userId`, in place of its older copy, its local echo or its invitation's card. A recall
/// event is applied instead. The session is left to `updateSessionOnMessage`.
void saveMessage(Db& db, MessageEntity message);

struct SaveOptions {
    /// History adds nothing to the unread counts.
    bool isHistorySync = false;
    /// The chats on screen, which gain no unread count either. The store's thread cannot ask for them.
    QStringList openSessionIds;
};

/// Stores a page of one account's messages, except those deleted or cleared here, and updates their sessions.
void saveMessages(Db& db, QList<MessageEntity> messages, const SaveOptions& options);

struct Acknowledgement {
    QString content;
    /// The server's id; the temporary one again after a failure.
    QString newId;
    QString oldId;
    int status = MessageStatus::sent;
    /// Taken only by a row without a time: an echo keeps its place in the chat.
    std::optional<qint64> timestamp;
    std::optional<qint64> seqNo;
};

/// Gives the local echo the outcome of its send; when the server's copy came first, that one stays instead.
void updateMessageStatusAndId(Db& db, const QString& owner, const Acknowledgement& outcome);

/// Marks the echoes that are still being sent as failed, so that they can be sent again. For the moment at which an
/// account's session starts, when no send can be under way.
void failInterruptedSends(Db& db, const QString& owner);

/// The other side has read the owner's messages.
void markSentMessagesAsRead(Db& db, const QString& owner, const QString& sessionId);

/// Deletes one chat's history and records the time, so that it does not come back. Pass a prefixed id: a bare one
/// that names both a peer and a group clears neither.
void clearSessionMessages(Db& db, const QString& owner, const QString& sessionId);

/// Deletes messages for good, and repairs the previews that showed them.
void deleteMessagesWithBlacklist(Db& db, const QString& owner, const QStringList& messageIds);

struct InviteStatus {
    int status = 0;
    std::optional<int> inviteeStatus;
    std::optional<int> adminStatus;
};

void updateGroupInviteStatus(Db& db, const QString& owner, const QString& inviteId, const InviteStatus& update);

/// The recaller names for the account itself, and for somebody whose name the store is to look up.
inline constexpr char selfRecaller[] = "你";
inline constexpr char unknownRecaller[] = "对方";

struct Recall {
    QString sessionId;
    /// Of the message that is recalled.
    QString messageId;
    QString recallerName = unknownRecaller;
    /// The recaller's user id, when known.
    QString sendId;
    /// For the tip of a message that was never stored; the current time when absent.
    std::optional<qint64> timestamp;
};

/// Turns a message into its recall tip, or stores the tip, and corrects the session's preview and unread count.
void recallMessage(Db& db, const QString& owner, const Recall& recall);

/// These three only log a failure. An empty owner means any account.
void markRedPacketMessageClaimed(Db& db, const QString& packetId, const QString& owner);
void markTransferMessageClaimed(Db& db, const QString& transferId, const QString& owner);
/// Leaves a chat one message for each red packet, transfer and receipt, and none of the obsolete transfer tips.
void cleanupDuplicateFundMessages(Db& db, const QString& owner, const QString& sessionId);

} // namespace ondrel::store
