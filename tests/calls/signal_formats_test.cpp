/*
 * Feeds literal JSON to the readers of ICE server replies and call signals and compares the
 * results. Most tests are tables: a row pairs an input with its expected reading, nullopt where
 * the input must be refused, and a loop checks the rows, printing the input on failure. The ICE
 * half goes from a reply to a normalised list, a configuration and a log text. The signal half
 * goes from a frame to its type, sender, group and content, then from content to SDP or candidate
 * and back to text. The tests share helpers but no state.
 */
#include "services/calls/call_signal.h"
#include "services/calls/ice_servers.h"
#include "support/test.h"

namespace ondrel::test {
namespace {

// Expected values go through the same parser as the inputs, so spacing in the literals does not
// matter. One row passes an empty text, so the result need not be an object.
Json parsed(const char* text)
{
    return Json::parse(text);
}

TEST(IceServerReply, TakesTheShapesTheServiceGivesAndNothingElse)
{
    // One entry has a bare string under urls and the other a list. Both must come through
    // readReply unchanged, because making them alike is the work of normalise.
    const char* two = R"([{"urls": "stun:a"}, {"urls": ["turn:b"], "username": "u", "credential": "c"}])";
    const Json wrapped = parsed(QString(R"({"iceServers": %1})").arg(two).toUtf8());
    // A code of 0 or 200 lets the data through and 500 refuses it, even with a good list inside. A
    // reply that already has iceServers at its top is returned whole: the row with code 500 beside
    // the list still reads, with its extra keys kept.
    const struct {
        const char* reply;
        std::optional<Json> read;
    } cases[] = {
        {two, wrapped},
        {R"({"code": 0, "data": [{"urls": "stun:a"}, {"urls": ["turn:b"], "username": "u", "credential": "c"}]})",
         wrapped},
        {R"({"code": 200, "data": {"iceServers": []}})", parsed(R"({"iceServers": []})")},
        {R"({"code": 500, "data": [{"urls": "stun:a"}]})", std::nullopt},
        {R"({"code": 200, "data": "stun:a"})", std::nullopt},
        {R"({"iceServers": [], "data": [1], "code": 500})", parsed(R"({"iceServers": [], "data": [1], "code": 500})")},
        {R"({"servers": []})", std::nullopt},
        {R"("stun:a")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [reply, read] : cases)
        EXPECT_EQ(IceServers::readReply(parsed(reply)), read) << reply;
}

TEST(IceServerReply, NormalisesEveryEntryOrNone)
{
    // In the result urls is a list of strings, so 3478 becomes "3478", and a null username is
    // dropped rather than kept as null. One entry that is no object spoils the rest: "turn:b"
    // beside a good entry gives an empty list, not a list of one.
    const struct {
        const char* reply;
        const char* servers;
    } cases[] = {
        {R"({"iceServers": [{"urls": "stun:a", "username": null}]})", R"([{"urls": ["stun:a"]}])"},
        {R"({"iceServers": [{"urls": [3478, "turn:b"], "credential": "c", "credentialType": "password"}]})",
         R"([{"urls": ["3478", "turn:b"], "credential": "c", "credentialType": "password"}])"},
        {R"({"iceServers": [{"urls": "stun:a"}, "turn:b"]})", "[]"},
        {R"({"iceServers": {"urls": "stun:a"}})", "[]"},
        {R"({"iceServers": []})", "[]"},
    };
    for (const auto& [reply, servers] : cases)
        EXPECT_EQ(Json(IceServers::normalise(parsed(reply))), parsed(servers)) << reply;
    // A refused reply, nullopt from readReply, can be passed straight on and means no servers. The
    // configuration is then still complete, with an empty list.
    EXPECT_TRUE(IceServers::normalise(std::nullopt).isEmpty());
    EXPECT_EQ(IceServers::configuration({}), parsed(R"({"iceServers": [], "sdpSemantics": "unified-plan"})"));
}

TEST(IceServerReply, LogsNoCredentialAtAnyDepth)
{
    // The secret stands once as a plain value and once inside an object that is itself the
    // credential, in a list within the list. Masking just the strings directly under the entries
    // would let the second through.
    const Json reply = parsed(R"({"code": 200, "data": {"iceServers": [{"urls": ["turn:b"], "username": "u",
        "credential": "s3cr:t@/"}, [{"credential": {"nested": "s3cr:t@/"}}]]}})");
    const QString logged = IceServers::forLog(reply);
    EXPECT_FALSE(logged.contains("s3cr")) << logged.toStdString();
    // Exactly two masks, one for each credential: more would mean that harmless fields were hidden
    // too, and the user name must stay readable.
    EXPECT_EQ(logged.count("\"******\""), 2) << logged.toStdString();
    EXPECT_TRUE(logged.contains("\"username\":\"u\"")) << logged.toStdString();
}

// What a frame should yield. An empty sender stands for a frame that names none, and a default
// Json for one without content.
struct Read {
    qint64 type;
    QString sender;
    Json content;
};

void expectSignal(const std::optional<CallSignal>& signal, const std::optional<Read>& read, const char* frame)
{
    // A failed ASSERT leaves this helper alone, so the caller's loop goes on with the next frame.
    // Past it both values are present or both absent, which is why testing read is enough before
    // signal is dereferenced.
    ASSERT_EQ(signal.has_value(), read.has_value()) << frame;
    if (!read)
        return;
    EXPECT_EQ(signal->type, read->type) << frame;
    EXPECT_EQ(signal->senderId, read->sender) << frame;
    EXPECT_EQ(signal->content(), read->content) << frame;
}

TEST(CallSignals, OneToOneSignalsComeFromPrivateAndEventFrames)
{
    // Numbers may come as digits in a string, but 3.5, 107.5 and "107.0" are refused rather than
    // rounded. In the fourth row the payload's sendId 4 wins over the outer fromId 5. A cmd such
    // as 106 is itself the signal type and needs no data, while 207 in that place is refused here.
    const struct {
        const char* frame;
        std::optional<Read> read;
    } cases[] = {
        {R"({"cmd": "3", "data": {"type": "107", "sendId": "7", "content": "{}"}})", Read{107, "7", Json("{}")}},
        {R"({"cmd": 3, "data": {"messageType": 109, "fromId": 8}})", Read{109, "8", {}}},
        {R"({"cmd": 6, "data": {"eventType": 109, "sendId": 7, "payload": {"content": "c"}}})",
         Read{109, "7", Json("c")}},
        {R"({"cmd": 6, "data": {"fromId": 5, "payload": {"type": "108", "sendId": 4, "content": "c"}}})",
         Read{108, "4", Json("c")}},
        // Out of the range, an event's payload is no signal body.
        {R"({"cmd": 6, "data": {"type": 205, "sendId": 5, "payload": {"content": "c"}}})", Read{205, "5", {}}},
        {R"({"cmd": 106})", Read{106, "", {}}},
        {R"({"cmd": "106", "data": {"sendId": 4}})", Read{106, "4", {}}},
        {R"({"cmd": 3, "data": "107"})", std::nullopt},
        {R"({"cmd": 3, "data": {"type": "call"}})", std::nullopt},
        {R"({"cmd": 3.5, "data": {"type": 107}})", std::nullopt},
        {R"({"cmd": 3, "data": {"type": 107.5}})", std::nullopt},
        {R"({"cmd": 3, "data": {"type": "107.0"}})", std::nullopt},
        {R"({"cmd": 4, "data": {"type": 107}})", std::nullopt},
        {R"({"cmd": 6, "data": [109]})", std::nullopt},
        {R"({"cmd": 207, "data": {"sendId": 4}})", std::nullopt},
    };
    for (const auto& [frame, read] : cases)
        expectSignal(CallSignal::privateOf(parsed(frame)), read, frame);
}

TEST(CallSignals, GroupSignalsNameTheirGroupWithoutItsPrefix)
{
    // The prefix is taken off as often as it occurs, so "group_group_9" gives "9". A groupId in
    // the payload beats the outer sessionId, hence "3" and not "9" in the third row. Missing names
    // read as empty strings and do not refuse the signal.
    const struct {
        const char* frame;
        qint64 type;
        const char* sender;
        const char* group;
    } cases[] = {
        {R"({"cmd": 4, "data": {"type": 207, "sendId": 5, "groupId": "group_9"}})", 207, "5", "9"},
        {R"({"cmd": 6, "data": {"type": 210, "sendId": 5, "groupId": 9, "payload": {"content": "c"}}})", 210, "5", "9"},
        {R"({"cmd": 6, "data": {"type": 210, "sessionId": "group_9", "payload": {"groupId": "3"}}})", 210, "", "3"},
        {R"({"cmd": 4, "data": {"messageType": "205", "fromId": 6, "sessionId": "group_group_9"}})", 205, "6", "9"},
        {R"({"cmd": 205})", 205, "", ""},
    };
    for (const auto& [frame, type, sender, group] : cases) {
        const auto signal = CallSignal::groupOf(parsed(frame));
        // Ends the whole test at the first frame that does not read, since the checks below
        // dereference the signal.
        ASSERT_TRUE(signal) << frame;
        EXPECT_EQ(signal->type, type) << frame;
        EXPECT_EQ(signal->senderId, sender) << frame;
        EXPECT_EQ(signal->groupId(), group) << frame;
    }
    // The type alone does not make a group signal: 207 under cmd 3 is refused.
    EXPECT_FALSE(CallSignal::groupOf(parsed(R"({"cmd": 3, "data": {"type": 207}})")));
}

TEST(CallSignals, ContentIsReadOnlyFromAWellFormedText)
{
    // Content must be a string that holds a JSON object; the same fields as a ready object are
    // refused. An SDP needs both sdp and type as texts and loses extra keys. A candidate is more
    // lenient about its companions: sdpMid 0 becomes "0" and an sdpMLineIndex of "x" becomes null.
    const struct {
        Json content;
        std::optional<Json> sdp;
        std::optional<Json> candidate;
    } cases[] = {
        {Json(), std::nullopt, std::nullopt},
        {Json("not json"), std::nullopt, std::nullopt},
        {Json("[1]"), std::nullopt, std::nullopt},
        {parsed(R"({"sdp": "v=0", "type": "offer"})"), std::nullopt, std::nullopt},
        {Json(R"({"sdp": "v=0", "type": "offer", "extra": 1})"), parsed(R"({"sdp": "v=0", "type": "offer"})"),
         std::nullopt},
        {Json(R"({"sdp": "v=0"})"), std::nullopt, std::nullopt},
        {Json(R"({"sdp": 7, "type": "answer"})"), std::nullopt, std::nullopt},
        {Json(R"({"candidate": "candidate:1 1 udp 1 127.0.0.1 9 typ host", "sdpMid": 0, "sdpMLineIndex": "x"})"),
         std::nullopt,
         parsed(R"({"candidate": "candidate:1 1 udp 1 127.0.0.1 9 typ host", "sdpMid": "0", "sdpMLineIndex": null})")},
        {Json(R"({"candidate": "c", "sdpMid": null, "sdpMLineIndex": 1})"), std::nullopt,
         parsed(R"({"candidate": "c", "sdpMid": null, "sdpMLineIndex": 1})")},
        {Json(R"({"candidate": 5, "sdpMid": "0"})"), std::nullopt, std::nullopt},
    };
    for (const auto& [content, sdp, candidate] : cases) {
        EXPECT_EQ(sdpOf(content), sdp) << content.encode().toStdString();
        EXPECT_EQ(candidateOf(content), candidate) << content.encode().toStdString();
    }
}

TEST(CallSignals, GroupTextsReadBackAsWritten)
{
    // Line breaks and quotes inside the SDP make the trip depend on correct escaping.
    const Json sdp = parsed(R"({"sdp": "v=0\r\na=\"x\"", "type": "answer"})");
    EXPECT_EQ(sdpOf(Json(sdpText(sdp))), sdp);
    const Json candidate = parsed(R"({"candidate": "candidate:2", "sdpMid": "1", "sdpMLineIndex": 1})");
    EXPECT_EQ(candidateOf(Json(candidateText(candidate))), candidate);
    // Reading back says nothing about the order of the keys in the text, so it is checked
    // separately.
    EXPECT_TRUE(candidateText(candidate).startsWith(R"({"sdpMid":"1","sdpMLineIndex":1,"candidate")"));
}

} // namespace
} // namespace ondrel::test
