#pragma once

// Private to core/media and its tests: the texts that the WebRTC engine reads and writes, without GStreamer, so that they can be
// checked on the UI thread before anything reaches the pipeline.

#include "core/common/json.h"

#include <QStringList>

namespace ondrel::rtc {

/// The ICE servers of a configuration in webrtcbin's form.
struct IceUrls {
    /// stun://host:port, the first STUN address; empty without one.
    QString stun;
    /// turn://user:credential@host:port, the user name and credential percent-escaped.
    QStringList turn;
};

IceUrls iceUrlsOf(const Json& configuration);

/// The setting ONDREL_ICE_ADDRESSES: the only local addresses to gather candidates on; empty for all.
QStringList localAddresses();

/// One m-line of a session description.
struct Media {
    QString kind;
    QString mid;
    /// The payload types of Opus or VP8 in it; -1 when it has neither.
    int payload = -1;
};

/// Reads a description {"sdp", "type"}, or throws `Error` when webrtcbin could not take it.
struct Description {
    static Description read(const Json& description);

    QString type;
    QString sdp;
    /// Of the "o=" line.
    QString sessionId;
    QList<Media> media;
};

/// When both sides offer at once, the side whose offer has the smaller session id gives its own up and answers; the
/// other refuses the offer it receives and waits for the answer to its own. Both decide alike from the two offers.
bool yields(const QString& ownOffer, const QString& theirOffer);

/// The m-line of a candidate {"candidate", "sdpMid", "sdpMLineIndex"} in a session of `media`; throws `Error` when the
/// candidate line is malformed or names an m-line that the session lacks. -1 for the empty end-of-candidates line.
int mLineOf(const Json& candidate, const QList<Media>& media);

/// The candidate line without its "a="; empty for the end-of-candidates line. Throws `Error` when it is malformed.
QString candidateLine(const Json& candidate);

/// The word after "typ", for the log.
QString candidateType(const QString& line);

} // namespace ondrel::rtc
