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
}

} // namespace ondrel::devserver
