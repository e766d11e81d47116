#pragma once

#include "core/database/entities.h"

#include <QList>

// What the files behind message_store.h share.

namespace ondrel {
class Db;
}

namespace ondrel::store {

// A kind is told by the type text or by the code.
bool isRedPacket(const MessageEntity& message);
bool isTransfer(const MessageEntity& message);
bool isInviteCard(const MessageEntity& message);
bool isRecallEvent(const MessageEntity& message);
bool isTip(const MessageEntity& message);

bool isTemporaryId(const QString& messageId);

/// The owner's own rows, in every chat, that are still being sent under a temporary id.
QList<MessageEntity> pendingEchoes(Db& db, const QString& owner);

/// The echo that the server's copy `message` of an own message settles, if one is stored.
std::optional<MessageEntity> echoOf(Db& db, const MessageEntity& message);

/// `incoming` as it is written over `stored`, with the row id and with what a later copy must not take away: the
/// sequence number, the claimed state and the local keys of `extraJson`.
MessageEntity mergedOver(const MessageEntity& stored, MessageEntity incoming);

/// Deletes the chat's other rows of the red packet, transfer or receipt that the new `message` is, if it is one.
void removeSupersededMoney(Db& db, const MessageEntity& message);
void announceClaimedMoney(Db& db, const QList<MessageEntity>& page);

/// When the new `message` is a card of an invitation whose card is stored: that row, whose decisions `message` takes.
std::optional<MessageEntity> adoptInviteCard(Db& db, MessageEntity& message);

void setContent(Db& db, const MessageEntity& row, const QString& content);

} // namespace ondrel::store
