#include "devserver/world/world.h"

namespace ondrel::devserver {

void addNoticeRoutes(Server& server)
{
    World& world = server.state<World>();
    server.get("/message/system/content", [&world](const Request& request) {
        const qint64 id = request.required("id").integer();
        for (const Json notice : world.home(request.userId).systemNotices) {
            if (notice["id"].integer() == id)
                return QJsonObject{{"richText", QString(notice["content"].text().toUtf8().toBase64())},
                                   {"externLink", notice["externLink"].text()},
                                   {"contentType", notice.contains("externLink") ? 1 : 0}};
        }
        throw Refusal("通知不存在");
    });
    server.put("/message/system/readed", [](const Request& request) { request.required("maxSeqNo"); });
}

} // namespace ondrel::devserver
