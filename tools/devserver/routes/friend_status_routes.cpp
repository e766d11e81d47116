/*
 * Serves filtered lists drawn from World and the accounts: friends by category, the users who have
 * blacklisted the caller, and the caller's groups that are banned. The two page routes gather all
 * matches first and then let pageOf cut out the part asked for, so that the total counts every
 * match. Entries whose `ended` is set are passed over, as they remain in the maps after a
 * friendship or a block is over.
 */
#include "core/common/clock.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

constexpr qint64 dayMs = 24LL * 3600 * 1000;

/// The page that "pageNo" and "pageSize" ask for, with the count of all.
QJsonObject pageOf(const Request& request, const QList<QJsonObject>& all)
{
    // The size is held within 1 to 100, and a page number below 1 counts as 1. Page 3 of size 20
    // starts at index 40.
    const qsizetype size = std::clamp<qint64>(request.query["pageSize"].integer(20), 1, 100);
    const qsizetype first = (std::max<qint64>(request.query["pageNo"].integer(1), 1) - 1) * size;
    QJsonArray records;
    // A page past the end leaves the loop at once, with no records but the full total.
    for (qsizetype index = first; index < std::min(first + size, all.size()); ++index)
        records.append(all[index]);
    return {{"records", records}, {"total", all.size()}, {"current", request.query["pageNo"].integer(1)}};
}

/// The days since a friend who is not online now was last seen; none for one who is, or was never seen.
std::optional<qint64> daysAway(Server& server, const Account& account)
{
    // Either sign is enough: an open socket, or an "online" mark in the profile of an account
    // without one.
    if (server.sockets().isOnline(account.id) || account.profile.value("online").toBool())
        return std::nullopt;
    const auto seen = Json(account.profile)["lastOfflineTime"].optTime();
    // Integer division drops the part of a day, so 89 days and 23 hours count as 89.
    return seen ? std::optional((nowMs() - *seen) / dayMs) : std::nullopt;
}

/// Whether a friend falls into a category of "/friend/status/page". The offline periods do not overlap.
bool belongsTo(Server& server, World& world, UserId user, const Account& other, const QString& category)
{
    const Json profile(other.profile);
    if (category == u"BANNED")
        return profile["isBanned"].flag();
    if (category == u"UNREGISTERED")
        return profile["status"].integer() == 1;
    // Looks from the other side: the friend's own map must lack the user or hold the friendship as
    // ended. The caller's side is still live, since the route skips ended ones.
    if (category == u"DELETED_ME") {
        const auto& theirs = world.home(other.id).friends;
        return !theirs.contains(user) || theirs.at(user).ended;
    }
    // No value makes all three tests below false, so a friend who is online or was never seen is
    // in no offline category. Each lower bound is inclusive: exactly 90 days is OFFLINE_3M, not
    // OFFLINE_1M.
    const std::optional<qint64> days = daysAway(server, other);
    if (category == u"OFFLINE_1M")
        return days && *days >= 30 && *days < 90;
    if (category == u"OFFLINE_3M")
        return days && *days >= 90 && *days < 180;
    if (category == u"OFFLINE_6M")
        return days && *days >= 180;
    throw Refusal("未知的好友分类");
}

void addFriendStatusRoute(Server& server, World& world)
{
    server.get("/friend/status/page", [&server, &world](const Request& request) {
        const QString category = request.required("category").text();
        QList<QJsonObject> records;
        for (const auto& [other, relation] : world.home(request.userId).friends) {
            if (relation.ended)
                continue;
            const Account& account = server.accounts().at(other);
            if (!belongsTo(server, world, request.userId, account, category))
                continue;
            QJsonObject record = world.relationJson(other, relation);
            // Set after relationJson, so "id" is the friend's user id whatever that gave.
            record["id"] = other;
            records.append(record);
        }
        return pageOf(request, records);
    });
    server.get("/blacklist/blackedMe", [&server, &world](const Request& request) {
        QJsonArray users;
        // A blacklist is kept with the user who blocks, so finding who blocked the caller takes a
        // pass over all accounts.
        for (const auto& [id, account] : server.accounts().all()) {
            const auto& blacklist = world.home(id).blacklist;
            const auto found = blacklist.find(request.userId);
            if (found == blacklist.end() || found->second.ended)
                continue;
            QJsonObject user = account.profile;
            user["userId"] = id;
            users.append(user);
        }
        return users;
    });
}

/// A group that the service banned holds "isBanned" and "banReason" among its fields. Each record carries the keys of
/// both pages that list them.
void addBannedGroupRoute(Server& server, World& world)
{
    server.get("/group/banned/page", [&world](const Request& request) {
        QList<QJsonObject> records;
        for (const auto& [id, group] : world.groups()) {
            // A banned group is listed only for a user who is in it.
            if (!group.has(request.userId) || !Json(group.fields)["isBanned"].flag())
                continue;
            const Json fields(group.fields);
            // The caller's own remark lives in their home, not in the group, and is empty when
            // none was set.
            const QString remark = world.home(request.userId).groupFields[id].value("remarkGroupName").toString();
            records.append({{"id", id},
                            {"groupId", id},
                            {"name", fields["name"].text()},
                            {"groupName", fields["name"].text()},
                            {"remarkGroupName", remark},
                            {"showGroupName", fields["name"].text()},
                            {"headImage", fields["headImage"].text()},
                            {"groupAvatar", fields["headImage"].text()},
                            {"reason", fields["banReason"].text()}});
        }
        return pageOf(request, records);
    });
}

} // namespace

void addFriendStatusRoutes(Server& server)
{
    World& world = server.state<World>();
    addFriendStatusRoute(server, world);
    addBannedGroupRoute(server, world);
}

} // namespace ondrel::devserver
