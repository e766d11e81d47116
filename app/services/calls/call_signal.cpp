/*
 * Turns a pushed frame into a call signal, or into none when it is not one. The private and the
 * group reader share signalOf and differ in the Kind they pass to it. The functions after them
 * handle the JSON texts carried in a signal's content: the readers check a text and rebuild it
 * with a fixed set of keys, and the writers turn such an object back into text.
 */
#include "services/calls/call_signal.h"

#include "core/common/session_id_util.h"

namespace ondrel {

namespace {

constexpr int eventCommand = 6;

/// A whole number or a numeric text; anything else is 0.
qint64 numberOf(const Json& value)
{
    // A fraction becomes 0 instead of being cut: 100.5 must not pass for signal 100. signalOf then
    // drops a signal of type 0.
    if (value.isNumber())
        return value.number() == std::trunc(value.number()) ? value.integer(0) : 0;
    return value.isText() ? value.integer(0) : 0;
}

// What tells one family of signals from the other: the command that carries it, its inclusive
// range of types, and the keys that an event's payload may lack and takes from the data around it.
struct Kind {
    int command;
    qint64 lowest;
    qint64 highest;
    QStringList copied;

    bool holds(qint64 type) const { return type >= lowest && type <= highest; }
};

// Reads three shapes of frame: the family's own command with the signal in "data", an event frame
// with the signal in "data" or its "payload", and a frame whose "cmd" is itself the signal type.
std::optional<CallSignal> signalOf(const Json& frame, const Kind& kind)
{
    const qint64 command = numberOf(frame["cmd"]);
    const Json data = frame["data"];
    CallSignal signal;
    if (command == kind.command) {
        if (!data.isObject())
            return std::nullopt;
        signal.type = numberOf(data.first("type", "messageType"));
        signal.body = data;
    } else if (command == eventCommand) {
        if (!data.isObject())
            return std::nullopt;
        const Json payload = data["payload"];
        // The type may stand beside the payload or inside it. The data's own "type" or "eventType"
        // goes first, and its "messageType" is the last resort.
        signal.type = numberOf(data.first("type", "eventType").orElse(payload["type"]).orElse(data["messageType"]));
        signal.body = data;
        // The payload becomes the body only if the type is in range; otherwise the whole data
        // stays the body. Values already in the payload win, and only missing keys are filled in:
        // with "sendId" 7 in the data and none in the payload, the body gets 7, which the sender
        // lookup below relies on.
        if (payload.isObject() && kind.holds(signal.type)) {
            QJsonObject body = payload.object();
            for (const QString& key : kind.copied)
                if (!body.contains(key) && data.contains(key.toUtf8()))
                    body.insert(key, data[key].value());
            signal.body = body;
        }
    } else if (kind.holds(command)) {
        // With the private kind, "cmd" 103 gives type 103. Such a frame may be flat, so without a
        // data object the frame itself is the body.
        signal.type = command;
        signal.body = data.isObject() ? data : frame;
    } else {
        return std::nullopt;
    }
    if (signal.type == 0 || !signal.body.isObject())
        return std::nullopt;
    signal.senderId = signal.body.first("sendId", "fromId").text();
    return signal;
}

} // namespace

QString CallSignal::groupId() const
{
    return SessionIdUtil::bareGroupId(body.first("groupId", "sessionId").text());
}

std::optional<CallSignal> CallSignal::privateOf(const Json& frame)
{
    static const Kind kind{3, 100, 109, {"sendId", "fromId"}};
    return signalOf(frame, kind);
}

std::optional<CallSignal> CallSignal::groupOf(const Json& frame)
{
    static const Kind kind{4, 200, 211, {"sendId", "fromId", "groupId", "sessionId"}};
    return signalOf(frame, kind);
}

std::optional<Json> sdpOf(const Json& content)
{
    // Content that is present but not a text, such as a nested object, gives none. Missing content
    // is read as "{}", which has no "sdp" and so gives none too.
    const Json sdp = content.isPresent() ? (content.isText() ? content.decoded() : Json()) : Json::parse("{}");
    if (!sdp.isObject() || !sdp["sdp"].isText() || !sdp["type"].isText())
        return std::nullopt;
    return Json(QJsonObject{{"sdp", sdp["sdp"].value()}, {"type", sdp["type"].value()}});
}

std::optional<Json> candidateOf(const Json& content)
{
    const Json candidate = content.isPresent() ? (content.isText() ? content.decoded() : Json()) : Json::parse("{}");
    if (!candidate.isObject() || !candidate["candidate"].isText())
        return std::nullopt;
    // A missing mid or index is written as an explicit null, so the result has the same three keys
    // whatever the peer left out.
    const Json mid = candidate["sdpMid"];
    const Json index = candidate["sdpMLineIndex"];
    return Json(QJsonObject{{"candidate", candidate["candidate"].value()},
                            {"sdpMid", mid.isPresent() ? QJsonValue(mid.text()) : QJsonValue()},
                            {"sdpMLineIndex", index.optInteger() ? QJsonValue(*index.optInteger()) : QJsonValue()}});
}

QString sdpText(const Json& sdp)
{
    // QJsonObject sorts its keys, so the text is written by hand in the order the peers read.
    return QString(R"({"sdp":%1,"type":%2})")
        .arg(Json(sdp["sdp"].value()).encode(), Json(sdp["type"].value()).encode());
}

// Sorted keys would put "candidate" first. Each value is encoded as JSON, which escapes quotes and
// line breaks, and a single arg call fills all three places, so a "%1" inside a value is not taken
// for a place to fill.
QString candidateText(const Json& candidate)
{
    return QString(R"({"sdpMid":%1,"sdpMLineIndex":%2,"candidate":%3})")
        .arg(Json(candidate["sdpMid"].value()).encode(), Json(candidate["sdpMLineIndex"].value()).encode(),
             Json(candidate["candidate"].value()).encode());
}

} // namespace ondrel
