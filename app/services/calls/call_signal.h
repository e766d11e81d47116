#pragma once

#include "core/common/json.h"

namespace ondrel {

/// A call signal taken out of a pushed frame. A call view reads the socket's frames itself, so that nothing (a
/// synchronisation above all) holds its signals back.
struct CallSignal {
    qint64 type = 0;
    /// The data, or for an event frame the copy of its payload with the sender (and the group) filled in.
    Json body;
    /// "sendId", else "fromId", else empty.
    QString senderId;

    Json content() const { return body["content"]; }
    /// The group of a group signal without "group_": "groupId", else "sessionId".
    QString groupId() const;

    /// The one-to-one signals 100 to 109 (command 3, or an event frame).
    static std::optional<CallSignal> privateOf(const Json& frame);
    /// The group signals 200 to 211 (command 4, or an event frame).
    static std::optional<CallSignal> groupOf(const Json& frame);
};

/// The JSON text of a description or a candidate, read from a signal's "content" (missing counts as "{}").
/// {"sdp", "type"} with both texts; none when it cannot be read.
std::optional<Json> sdpOf(const Json& content);
/// {"candidate", "sdpMid", "sdpMLineIndex"}: the candidate line a text, the mid a text or null, the index an integer
/// or null; none without a candidate line.
std::optional<Json> candidateOf(const Json& content);

/// The texts that a group call writes: keys in the order the peers expect.
QString sdpText(const Json& sdp);
QString candidateText(const Json& candidate);

} // namespace ondrel
