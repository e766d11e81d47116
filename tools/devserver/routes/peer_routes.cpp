#include "devserver/meeting_peers.h"
#include "devserver/peer_reports.h"
#include "devserver/server.h"

#include <QFile>

namespace ondrel::devserver {

namespace {

Response asset(const QString& name, const QByteArray& contentType)
{
    QFile file(":/peer/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal("没有此文件: " + name);
    return {.body = file.readAll(), .contentType = contentType};
}

} // namespace

/// The browser peer of the call tests: a page served from here, so that it is a secure context (loopback) that
/// reaches the endpoints without crossing origins.
void addPeerRoutes(Server& server)
{
    server.get(
        "/peer/call.html", [](const Request&) { return asset("call.html", "text/html; charset=utf-8"); },
        Access::Anyone);
    server.get(
        "/peer/call.js", [](const Request&) { return asset("call.js", "text/javascript; charset=utf-8"); },
        Access::Anyone);
    server.post("/peer/report", [&server](const Request& request) {
        if (!request.body.isObject())
            throw Refusal("参数错误: 报告须为对象");
        PeerReports::Page& page = server.state<PeerReports>().pages[request.userId];
        page.latest = request.body;
        ++page.count;
        return QJsonObject{{"hangUp", page.hangUp}};
    });

    // The meeting peer: LiveKit's own client, from the media server's packages.
    server.get(
        "/peer/meeting.html", [](const Request&) { return asset("meeting.html", "text/html; charset=utf-8"); },
        Access::Anyone);
    server.get(
        "/peer/meeting.js", [](const Request&) { return asset("meeting.js", "text/javascript; charset=utf-8"); },
        Access::Anyone);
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
            const QString peer = request.body["peer"].text();
            if (peer.isEmpty())
                throw Refusal("参数错误: 报告须有 peer");
            MeetingPeers::Page& page = server.state<MeetingPeers>().pages[peer];
            page.latest = request.body;
            ++page.count;
            return QJsonObject{{"send", std::exchange(page.send, {})}, {"leave", page.leave}};
        },
        Access::Anyone);
}

} // namespace ondrel::devserver
