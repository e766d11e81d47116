/*
 * Keeps the saved phrases of the users in one shared list and serves listing, adding and deleting
 * over HTTP. Because owners are mixed in that list, the list and delete handlers compare the owner
 * with the caller. Ids come from a single counter, which is saved and loaded together with the
 * phrases.
 */
#include "core/common/clock.h"
#include "devserver/quick_phrases.h"

namespace ondrel::devserver {

void QuickPhrases::add(UserId owner, const QString& content)
{
    // The counter goes up before it is used: with lastId at 7 the new phrase gets 8.
    all.append({++lastId, owner, content, nowMs()});
}

QJsonObject QuickPhrases::save() const
{
    QJsonArray phrases;
    for (const auto& [id, owner, content, createTime] : all)
        phrases.append(QJsonObject{{"id", id}, {"owner", owner}, {"content", content}, {"createTime", createTime}});
    return {{"all", phrases}, {"lastId", lastId}};
}

void QuickPhrases::load(const Json& saved)
{
    all.clear();
    for (const Json& phrase : saved["all"].items())
        all.append({phrase["id"].integer(), phrase["owner"].integer(), phrase["content"].text(),
                    phrase["createTime"].integer()});
    // The counter is restored on its own, not worked out from the list, so the id of a deleted
    // newest phrase is not given out again after a load.
    lastId = saved["lastId"].integer();
}

void addQuickPhraseRoutes(Server& server)
{
    QuickPhrases& phrases = server.state<QuickPhrases>();
    server.get("/userQuickPhrases/list", [&phrases](const Request& request) {
        QJsonArray list;
        for (const auto& [id, owner, content, createTime] : std::as_const(phrases.all))
            if (owner == request.userId)
                list.append(
                    QJsonObject{{"id", id}, {"userId", owner}, {"content", content}, {"createTime", createTime}});
        return list;
    });
    server.post("/userQuickPhrases/add", [&phrases](const Request& request) {
        phrases.add(request.userId, request.required("content").text());
    });
    server.remove("/userQuickPhrases/delete", [&phrases](const Request& request) {
        const qint64 id = request.required("id").integer();
        // Somebody else's phrase removes nothing and so gets the same refusal as an unknown id.
        if (phrases.all.removeIf([&](const auto& one) { return one.id == id && one.owner == request.userId; }) == 0)
            throw Refusal("常用语不存在");
    });
}

} // namespace ondrel::devserver
