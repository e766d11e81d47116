#pragma once

#include "core/common/message_type.h"
#include "core/network/socket_command.h"

namespace ondrel {

/// A pushed frame, as one account reads it. Safe on any thread.
struct Frame {
    Frame(const Json& raw, QString owner);

    /// The first present of the keys in the data, else in its payload, else in the payload's content.
    template <class... Keys>
    Json field(const Keys&... keys) const
    {
        return data.first(keys...).orElse(payload.first(keys...)).orElse(payload["content"].first(keys...));
    }

    QString senderId() const { return field("sendId", "fromId", "senderId", "userId").text(); }
    bool isOwn() const { return senderId() == owner; }
    /// A chat message from a user, not from the service: its type is whatever that user chose.
    bool isUserChat() const;
    /// The other party of a one-to-one frame.
    QString peerId() const;
    /// Empty when the frame names no group.
    QString groupId() const;
    QString sessionId() const;
    /// Of a friend event.
    QString friendId() const { return field("friendId").text(peerId()); }

    QString owner;
    SocketCommand command;
    Json data;
    /// The data's "payload", or the data itself.
    Json payload;
    qint64 type = 0;
    /// The type that the contacts' request counts go by, which reads the payload's "type" before the data's.
    qint64 requestType = 0;
    /// It waited for a synchronisation, which may already have counted it.
    bool waited = false;
};

} // namespace ondrel
