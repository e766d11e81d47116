/*
 * Keeps each user's stickers in memory and serves the routes that list, save, collect and delete
 * them. Saving and collecting both end in the same add step, so the check for a picture and the
 * defaults hold for both. The keptAs name with save and load makes the struct a Kept state, so
 * Server::state also puts it into the state file. The handlers work on the list of the user who
 * sent the request.
 */
#include "devserver/server.h"

namespace ondrel::devserver {

namespace {

struct Stickers {
    static constexpr char keptAs[] = "stickers";

    void add(UserId owner, const Json& sticker)
    {
        // The picture may come under either key.
        const QString imageUrl = sticker.firstFilled("imageUrl", "url").text();
        if (imageUrl.isEmpty())
            throw Refusal("表情图片不能为空");
        // Prepending keeps the list newest first. The id counter is shared by all owners, so an id
        // is not repeated between users.
        byOwner[owner].prepend({{"id", ++lastId},
                                {"name", sticker["name"].text("自定义表情")},
                                {"imageUrl", imageUrl},
                                {"thumbUrl", sticker["thumbUrl"].text(imageUrl)},
                                {"width", sticker["width"].integer()},
                                {"height", sticker["height"].integer()}});
    }

    QJsonObject save() const
    {
        QJsonObject owners;
        for (auto owner = byOwner.begin(); owner != byOwner.end(); ++owner) {
            QJsonArray stickers;
            for (const QJsonObject& sticker : *owner)
                stickers.append(sticker);
            // JSON object keys are text, so the owner's id is written as digits and load turns it
            // back into a number.
            owners[QString::number(owner.key())] = stickers;
        }
        return {{"byOwner", owners}, {"lastId", lastId}};
    }

    void load(const Json& saved)
    {
        // Loaded data replaces what was there instead of adding to it.
        byOwner.clear();
        const QJsonObject owners = saved["byOwner"].object();
        for (auto owner = owners.begin(); owner != owners.end(); ++owner)
            for (const Json& sticker : Json(*owner).items())
                byOwner[owner.key().toLongLong()].append(sticker.object());
        // Without the counter, new stickers would get ids that loaded ones already have.
        lastId = saved["lastId"].integer();
    }

    /// Newest first.
    QHash<UserId, QList<QJsonObject>> byOwner;
    qint64 lastId = 0;
};

} // namespace

void addStickerRoutes(Server& server)
{
    Stickers& stickers = server.state<Stickers>();
    server.get("/user/sticker/list", [&stickers](const Request& request) {
        const QList<QJsonObject> all = stickers.byOwner.value(request.userId);
        const qint64 size = request.required("pageSize").integer();
        QJsonArray records;
        // Pages count from 1: page 2 of size 20 starts at index 20, and a page past the end is
        // empty.
        for (const QJsonObject& sticker : all.mid((request.required("pageNo").integer() - 1) * size, size))
            records.append(sticker);
        return QJsonObject{{"records", records}, {"total", all.size()}};
    });
    server.post("/user/sticker/save",
                [&stickers](const Request& request) { stickers.add(request.userId, request.body); });
    server.post("/user/sticker/collect", [&stickers](const Request& request) {
        stickers.add(request.userId, request.required("content").decoded());
    });
    server.remove("/user/sticker/delete/{id}", [&stickers](const Request& request) {
        // removeIf gives the number removed, so zero means that this user has no sticker with the
        // id, even if another user has.
        if (!stickers.byOwner[request.userId].removeIf(
                [&](const Json& s) { return s["id"].integer() == request.idArg(); }))
            throw Refusal("表情不存在");
    });
}

} // namespace ondrel::devserver
