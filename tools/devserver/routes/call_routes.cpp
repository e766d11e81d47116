/*
 * Registers the endpoints for one-to-one and group calls and passes their requests to the one
 * `CallBook` in the server's state. The handlers read and check ids and signals first; a bad value
 * throws a `Refusal` before the book is called. One-to-one signals come as the request body
 * itself, while group signals are JSON text inside a member of the body.
 */
#include "core/common/session_id_util.h"
#include "devserver/call_book.h"

namespace ondrel::devserver {

namespace {

// The numbers that `relay` and `groupRelay` get as `type`. `groupCandidate` also decides in
// `addGroupRoutes` which check a signal gets.
constexpr int offer = 107, answer = 108, candidate = 109;
constexpr int groupOffer = 208, groupAnswer = 209, groupCandidate = 210;

/// Nothing answers there: a client gathers its host candidates all the same. The credential holds what an address
/// must escape.
QJsonObject iceServers()
{
    const QJsonObject stun{{"urls", "stun:127.0.0.1:3478"}};
    const QJsonObject turn{{"urls", QJsonArray{"turn:127.0.0.1:3478?transport=udp"}},
                           {"username", "ondrel"},
                           {"credential", "t:rn@pass/word"}};
    return {{"iceServers", QJsonArray{stun, turn}}};
}

// Refuses zero and negative ids under the parameter's name, so the ids that come from here are at
// least 1.
qint64 positive(const Json& value, const char* name)
{
    const qint64 id = value.integer(0);
    if (id <= 0)
        throw Refusal(QString("参数错误: %1").arg(name));
    return id;
}

UserId peerOf(const Request& request)
{
    return positive(request.query["uid"], "uid");
}

// The id passes through `bareGroupId` as text and is wrapped in `Json` again, so that `positive`
// can read and check it like the others.
qint64 groupOf(const Request& request)
{
    return positive(Json(SessionIdUtil::bareGroupId(request.param("groupId").text())), "groupId");
}

/// The JSON text of a description of this type, or of a candidate (`type` empty), or a refusal.
QString signalText(const Json& object, const QString& type, const char* name)
{
    // A description must carry its own `type` as well as text in `sdp`, so an answer posted to the
    // offer endpoint is refused. An empty `type` selects the candidate check.
    const bool fits = object.isObject() && (type.isEmpty() ? object["candidate"].isText()
                                                           : object["sdp"].isText() && object["type"].text() == type);
    if (!fits)
        throw Refusal(type.isEmpty() ? QString("参数错误: %1 须为 {candidate, sdpMid, sdpMLineIndex}").arg(name)
                                     : QString("参数错误: %1 须为 {sdp, type: \"%2\"}").arg(name, type));
    return object.encode();
}

void addPrivateRoutes(Server& server, CallBook& calls)
{
    server.post("/webrtc/private/setup", [&calls](const Request& request) {
        calls.setup(request.userId, peerOf(request), request.query["mode"].text());
    });
    server.post("/webrtc/private/accept",
                [&calls](const Request& request) { calls.accept(request.userId, peerOf(request), request.token); });
    server.post("/webrtc/private/reject",
                [&calls](const Request& request) { calls.reject(request.userId, peerOf(request)); });
    server.post("/webrtc/private/cancel",
                [&calls](const Request& request) { calls.cancel(request.userId, peerOf(request)); });
    server.post("/webrtc/private/handup",
                [&calls](const Request& request) { calls.hangUp(request.userId, peerOf(request)); });
    server.post("/webrtc/private/heartbeat",
                [&calls](const Request& request) { calls.beat(request.userId, peerOf(request)); });
    // The third value is the `type` that the body must name; it is empty for a candidate, which
    // has none.
    for (const auto& [path, type, kind] :
         {std::tuple{"/webrtc/private/offer", offer, "offer"}, std::tuple{"/webrtc/private/answer", answer, "answer"},
          std::tuple{"/webrtc/private/candidate", candidate, ""}}) {
        // `type` and `kind` are copied, since the handler runs long after the loop's variables are
        // gone. `calls` is a reference to the server's state and must outlive the handlers.
        server.post(path, [&calls, type, kind](const Request& request) {
            const UserId peer = peerOf(request);
            calls.relay(request.userId, peer, type, signalText(request.body, kind, "请求体"));
        });
    }
}

void addGroupRoutes(Server& server, CallBook& calls)
{
    using Step = void (CallBook::*)(UserId, qint64);
    // These five steps take the same arguments, so one handler serves them through a member
    // pointer. The pair type is spelled out because the braces alone would not tell the compiler
    // which type to build.
    for (const auto& [path, step] : {std::pair<const char*, Step>{"/webrtc/group/join", &CallBook::groupJoin},
                                     std::pair<const char*, Step>{"/webrtc/group/quit", &CallBook::groupQuit},
                                     std::pair<const char*, Step>{"/webrtc/group/cancel", &CallBook::groupCancel},
                                     std::pair<const char*, Step>{"/webrtc/group/reject", &CallBook::groupReject},
                                     std::pair<const char*, Step>{"/webrtc/group/heartbeat", &CallBook::groupBeat}}) {
        server.post(path, [&calls, step](const Request& request) { (calls.*step)(request.userId, groupOf(request)); });
    }
    for (const auto& [path, type, key] : {std::tuple{"/webrtc/group/offer", groupOffer, "offer"},
                                          std::tuple{"/webrtc/group/answer", groupAnswer, "answer"},
                                          std::tuple{"/webrtc/group/candidate", groupCandidate, "candidate"}}) {
        server.post(path, [&calls, type, key](const Request& request) {
            const qint64 group = groupOf(request);
            const UserId to = positive(request.body["userId"], "userId");
            // For descriptions the body's member and the required `type` share one name: "offer"
            // holds a text whose `type` is "offer". A candidate gets the empty kind.
            const QString kind = type == groupCandidate ? QString() : QString(key);
            if (!request.body[key].isText())
                throw Refusal(QString("参数错误: %1 须为 JSON 文本").arg(key));
            const QString text = request.body[key].text();
            // Called only for its refusal; the encoded result is dropped, and the peer is sent the
            // text just as the client wrote it.
            signalText(Json::parse(text), kind, key);
            calls.groupRelay(request.userId, group, to, type, text);
        });
    }
    server.post("/webrtc/group/device", [&calls](const Request& request) {
        calls.groupDevices(request.userId, groupOf(request), request.body["isCamera"].flag(true),
                           request.body["isMicroPhone"].flag(true));
    });
}

} // namespace

void addCallRoutes(Server& server)
{
    // Fetched once and shared by both groups of routes, so one-to-one and group calls are kept in
    // the same book.
    CallBook& calls = server.state<CallBook>();
    server.get("/webrtc/config/iceServers", [](const Request&) { return iceServers(); });
    addPrivateRoutes(server, calls);
    addGroupRoutes(server, calls);
}

} // namespace ondrel::devserver
