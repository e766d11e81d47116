#include "devserver/bridge_peers.h"
#include "devserver/meeting_peers.h"
#include "devserver/peer_reports.h"
#include "devserver/server.h"
#include "devserver/web_meetings.h"

#include <QFile>

namespace ondrel::devserver {

namespace {

Response asset(const QString& name)
{
    QFile file(":/peer/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal("没有此文件: " + name);
    const QByteArray type = name.endsWith(".html")  ? "text/html"
                            : name.endsWith(".css") ? "text/css"
                                                    : "text/javascript";
    return {.body = file.readAll(), .contentType = type + "; charset=utf-8"};
}

/// The page of `Peers` that sent this report under its "peer" name, with the report kept as its latest.
template <class Peers>
typename Peers::Page& reportingPage(Server& server, const Request& request)
{
    const QString peer = request.body["peer"].text();
    if (peer.isEmpty())
        throw Refusal("参数错误: 报告须有 peer");
    typename Peers::Page& page = server.state<Peers>().pages[peer];
    page.latest = request.body;
    return page;
}

} // namespace

/// The browser peers of the call and meeting tests: pages served from here, so that they are secure contexts
/// (loopback) that reach the endpoints without crossing origins.
void addPeerRoutes(Server& server)
{
    for (const QString name : {"page.js", "page.css", "call.html", "call.js", "stats.js", "meeting.html", "meeting.js",
                               "audio_bridge.html", "audio_channel.js"})
        server.get("/peer/" + name, [name](const Request&) { return asset(name); }, Access::Anyone);
    server.post("/peer/report", [&server](const Request& request) {
        if (!request.body.isObject())
            throw Refusal("参数错误: 报告须为对象");
        PeerReports::Page& page = server.state<PeerReports>().pages[request.userId];
        page.latest = request.body;
        ++page.count;
        return QJsonObject{{"hangUp", page.hangUp}};
    });

    // The meeting peer's LiveKit client, from the media server's packages.
    server.get(
        "/peer/livekit-client.js",
        [](const Request&) {
            QFile file(ONDREL_MEDIA_SERVER_MODULES "/livekit-client/dist/livekit-client.umd.js");
            if (!file.open(QIODevice::ReadOnly))
                throw Refusal("没有此文件: " + file.fileName());
            return Response{.body = file.readAll(), .contentType = "text/javascript; charset=utf-8"};
        },
        Access::Anyone);
    server.post(
        "/peer/meeting/report",
        [&server](const Request& request) {
            MeetingPeers::Page& page = reportingPage<MeetingPeers>(server, request);
            ++page.count;
            return QJsonObject{{"send", std::exchange(page.send, {})}, {"leave", page.leave}};
        },
        Access::Anyone);
    server.post(
        "/peer/bridge/report",
        [&server](const Request& request) {
            BridgePeers::Page& page = reportingPage<BridgePeers>(server, request);
            return QJsonObject{{"answers", page.answers}, {"again", std::exchange(page.again, false)}};
        },
        Access::Anyone);

    // The web meeting of our own, for the meeting overlay.
    server.get("/webmeeting/room.html", [](const Request&) { return asset("web_meeting.html"); }, Access::Anyone);
    server.post(
        "/webmeeting/report",
        [&server](const Request& request) {
            WebMeetings::Page& page = reportingPage<WebMeetings>(server, request);
            ++page.count;
            return std::exchange(page.orders, {});
        },
        Access::Anyone);
}

} // namespace ondrel::devserver
