/*
 * Keeps what each user has collected as JSON objects, newest first, and serves it through a page
 * route and a toggle route. The toggle handler reads the message from World and stores copied
 * fields, so paging never goes back to World. Both handlers hold a reference to the one
 * Collections kept as server state, which save and load turn into JSON and back with its order and
 * id counter.
 */
#include "core/common/clock.h"
#include "devserver/routes/collections.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

qint64 Collections::add(UserId owner, QJsonObject record)
{
    // Overwrites an "id" that the caller may have put in. One counter serves all owners: after
    // lastId 7 the next record is 8, whoever collects it.
    record["id"] = ++lastId;
    if (!record.contains("createTime"))
        record["createTime"] = nowMs();
    // The page route does not sort, so newest first rests on this prepend.
    byOwner[owner].prepend(record);
    return lastId;
}

void Collections::remove(UserId owner, qint64 messageId)
{
    byOwner[owner].removeIf([&](const QJsonObject& r) { return Json(r)["messageId"].integer() == messageId; });
}

QJsonObject Collections::save() const
{
    QJsonObject owners;
    for (const auto& [owner, records] : byOwner) {
        QJsonArray list;
        for (const QJsonObject& record : records)
            list.append(record);
        // JSON keys are strings, so the owner's id becomes decimal text, which load parses back.
        owners[QString::number(owner)] = list;
    }
    return {{"byOwner", owners}, {"lastId", lastId}};
}

void Collections::load(const Json& saved)
{
    byOwner.clear();
    const QJsonObject owners = saved["byOwner"].object();
    for (auto owner = owners.begin(); owner != owners.end(); ++owner)
        for (const Json& record : Json(*owner).items())
            byOwner[owner.key().toLongLong()].append(record.object());
    lastId = saved["lastId"].integer();
}

void addCollectRoutes(Server& server)
{
    Collections& collections = server.state<Collections>();
    server.get("/message/collect/page", [&collections](const Request& request) {
        const QList<QJsonObject>& all = collections.byOwner[request.userId];
        const qint64 size = std::max<qint64>(request.required("pageSize").integer(), 1);
        const qint64 pageNo = std::max<qint64>(request.required("pageNo").integer(), 1);
        QJsonArray records;
        // Page 2 with size 20 starts at index 20; a page past the end comes out empty.
        for (const QJsonObject& record : all.mid((pageNo - 1) * size, size))
            records.append(record);
        return QJsonObject{{"records", records}, {"total", all.size()}, {"current", pageNo}, {"size", size}};
    });
    // Collecting copies the message as it is now.
    server.put("/message/collect/toggle", [&server, &collections](const Request& request) {
        const qint64 messageId = request.required("messageId").integer();
        // Removing what is not there succeeds, so that a removal can be tried again after one that half failed.
        if (!request.required("collected").flag()) {
            collections.remove(request.userId, messageId);
            return;
        }
        World& world = server.state<World>();
        const Message& message = world.message(messageId);
        if (!world.partiesOf(message.sessionId).contains(request.userId))
            throw Refusal("消息不存在");
        // Removing first keeps one record per message: collecting again moves it to the front with
        // a new id and time.
        collections.remove(request.userId, messageId);
        collections.add(request.userId, {{"messageId", message.id},
                                         {"sessionId", message.sessionId},
                                         {"messageType", message.type},
                                         {"messageContent", message.content},
                                         {"sendNickName", server.accounts().at(message.sender).nickName()}});
    });
}

} // namespace ondrel::devserver
