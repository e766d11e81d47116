#include "core/common/clock.h"
#include "devserver/posters.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// A stranger who shares them sees this many of the latest moments.
constexpr int strangerShare = 10;

QJsonObject recordOf(const Account& author, const Posters::Poster& poster)
{
    return {{"id", poster.id},
            {"userId", poster.author},
            {"nickName", author.nickName()},
            {"headImage", author.headImage()},
            {"content", poster.content},
            {"invitationVp", Json(QJsonArray::fromStringList(poster.media)).encode()},
            {"createTime", QDateTime::fromMSecsSinceEpoch(poster.createTime).toString(Qt::ISODate)}};
}

bool isFriendOf(World& world, UserId user, UserId other)
{
    const auto& friends = world.home(user).friends;
    const auto found = friends.find(other);
    return found != friends.end() && !found->second.ended;
}

} // namespace

void Posters::add(UserId author, const QString& content, const QStringList& media, qint64 createTime)
{
    all.append({++lastId, author, content, media, createTime});
}

QJsonObject Posters::save() const
{
    QJsonArray posters;
    for (const auto& [id, author, content, media, createTime] : all)
        posters.append(QJsonObject{{"id", id},
                                   {"author", author},
                                   {"content", content},
                                   {"media", QJsonArray::fromStringList(media)},
                                   {"createTime", createTime}});
    return {{"all", posters}, {"lastId", lastId}};
}

void Posters::load(const Json& saved)
{
    all.clear();
    for (const Json& poster : saved["all"].items()) {
        QStringList media;
        for (const Json& url : poster["media"].items())
            media.append(url.text());
        all.append({poster["id"].integer(), poster["author"].integer(), poster["content"].text(), media,
                    poster["createTime"].integer()});
    }
    lastId = saved["lastId"].integer();
}

void addPosterRoutes(Server& server)
{
    Posters& posters = server.state<Posters>();
    World& world = server.state<World>();
    // One user's moments, or with no "friendUserId" those of the reader and his friends; newest first. A stranger's
    // only when he shares his latest ones.
    server.get("/poster/friend/page", [&server, &posters, &world](const Request& request) {
        const UserId reader = request.userId;
        const UserId author = request.query["friendUserId"].integer();
        int limit = std::numeric_limits<int>::max();
        if (author != 0 && author != reader && !isFriendOf(world, reader, author)) {
            const bool shares = server.accounts().at(author).profile.value("allowStrangerViewRecentTen").toBool();
            limit = shares ? strangerShare : 0;
        }
        QList<QJsonObject> records;
        for (auto poster = posters.all.crbegin(); poster != posters.all.crend() && records.size() < limit; ++poster) {
            const bool wanted = author != 0 ? poster->author == author
                                            : poster->author == reader || isFriendOf(world, reader, poster->author);
            if (wanted)
                records.append(recordOf(server.accounts().at(poster->author), *poster));
        }
        const int size = std::clamp(int(request.query["pageSize"].integer(10)), 1, 100);
        const int page = std::max(1, int(request.query["pageNo"].integer(1)));
        QJsonArray shown;
        for (const QJsonObject& record : records.mid(qsizetype(page - 1) * size, size))
            shown.append(record);
        const qsizetype pages = (records.size() + size - 1) / size;
        return QJsonObject{
            {"records", shown}, {"total", records.size()}, {"size", size}, {"current", page}, {"pages", pages}};
    });
}

} // namespace ondrel::devserver
