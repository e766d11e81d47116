/*
 * Keeps the list of announcements and serves it page by page, next to the system notices that each
 * user has in his own world. Announcements are read from the shared state at request time, so one
 * published while the server runs shows up in the next answer.
 */
#include "devserver/announcements.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

void Announcements::publish(const QString& title, const QString& content, const QString& createTime)
{
    // The id is computed before the insertion, so the first announcement gets 1 and the next 2.
    // Prepending keeps the newest at index 0, hence on page 1.
    all.prepend(
        QJsonObject{{"id", all.size() + 1}, {"title", title}, {"content", content}, {"createTime", createTime}});
}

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

    const Announcements& announcements = server.state<Announcements>();
    server.get("/systemNotice/page", [&announcements](const Request& request) {
        const qsizetype size = std::clamp<qint64>(request.query["pageSize"].integer(20), 1, 100);
        // Pages count from 1: pageNo=3 with pageSize=20 starts at index 40.
        const qsizetype first = (std::max<qint64>(request.query["pageNo"].integer(1), 1) - 1) * size;
        QJsonArray records;
        for (qsizetype index = first; index < std::min(first + size, announcements.all.size()); ++index)
            records.append(announcements.all[index]);
        return QJsonObject{{"records", records}, {"total", announcements.all.size()}};
    });
}

} // namespace ondrel::devserver
