/*
 * Gives a client its sessions, friends, blacklist, groups and events, either whole or as the
 * changes after a mark that it sends. The helper functions compare each entry's own change stamp
 * with the mark and sort the newer ones into updated and removed. The bootstrap routes call the
 * same helpers with mark 0 and pass on only the updated part. Change replies for relations and
 * groups carry the mark for the next call, taken from World::stamp.
 */
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

// The comparison is strict, so a conversation stamped exactly at the mark is not sent again.
QJsonArray conversationsSince(World& world, UserId user, qint64 since)
{
    QJsonArray list;
    for (const auto& [sessionId, conversation] : world.home(user).conversations)
        if (conversation.changedAt > since)
            list.append(world.conversationJson(user, sessionId));
    return list;
}

// Shared by friends and blacklist, which differ only in the key names of the reply. With mark 500,
// a relation changed at 480 appears in neither list, one changed at 510 goes out in full, and one
// ended at 510 goes out as its id alone.
QJsonObject relationsSince(World& world, const std::map<UserId, Relation>& relations, qint64 since,
                           const char* updatedKey, const char* endedKey)
{
    QJsonArray updated, ended;
    for (const auto& [other, relation] : relations) {
        if (relation.changedAt > since && relation.ended)
            ended.append(other);
        else if (relation.changedAt > since)
            updated.append(world.relationJson(other, relation));
    }
    return {{updatedKey, updated}, {endedKey, ended}, {"nextSinceTime", world.stamp()}};
}

/// The friend groups that are not deleted, as the bootstrap gives them.
QJsonArray liveFriendGroups(World& world, UserId user)
{
    // Deleted groups stay in the stored list with a flag, because friendsSince still has to report
    // their ids.
    QJsonArray live;
    for (const QJsonValue& group : world.home(user).friendGroups)
        if (!Json(group)["deleted"].isTrue())
            live.append(group);
    return live;
}

// Adds the user's friend groups to the relation changes, so one mark covers both.
QJsonObject friendsSince(World& world, UserId user, qint64 since)
{
    QJsonObject changes = relationsSince(world, world.home(user).friends, since, "updatedFriends", "deletedFriendIds");
    QJsonArray updated, deleted;
    for (const QJsonValue& group : world.home(user).friendGroups) {
        // Friend groups are plain JSON and carry their stamp in updateTime, unlike the relations
        // with their changedAt.
        if (Json(group)["updateTime"].integer() <= since)
            continue;
        if (Json(group)["deleted"].isTrue())
            deleted.append(group["groupId"]);
        else
            updated.append(group);
    }
    changes["updatedGroups"] = updated;
    changes["deletedGroupIds"] = deleted;
    return changes;
}

QJsonObject blacklistSince(World& world, UserId user, qint64 since)
{
    return relationsSince(world, world.home(user).blacklist, since, "updatedList", "removedUserIds");
}

// Walks all groups of the world, not only the user's own. A newer group where the user is listed
// in members but has() denies him counts as removed; one that does not list him at all is left
// out.
QJsonObject groupsSince(World& world, UserId user, qint64 since)
{
    QJsonArray updated, removed;
    for (const auto& [id, group] : world.groups()) {
        if (group.version > since && group.has(user))
            updated.append(world.toJson(group, user));
        else if (group.version > since && group.members.contains(user))
            removed.append(id);
    }
    return {{"updatedGroups", updated}, {"removedGroupIds", removed}, {"nextSinceVersion", world.stamp()}};
}

// The caller names the field that serves as the mark: createTime for events, seqNo for system
// notices.
QJsonArray after(const QList<QJsonObject>& entries, const char* key, qint64 since)
{
    QJsonArray list;
    // Each entry is taken by value, so dropping its content leaves the stored one whole.
    for (QJsonObject entry : entries) {
        entry.remove("content");
        if (Json(entry)[key].integer() > since)
            list.append(entry);
    }
    return list;
}

} // namespace

void addSyncRoutes(Server& server)
{
    World& world = server.state<World>();
    // What the network diagnosis asks for.
    server.get("/", [](const Request&) {}, Access::Anyone);

    server.get("/home/bootstrap", [&world](const Request& request) {
        // One stamp serves as all three marks, which the client sends back to /home/sync under the
        // same names.
        const qint64 now = world.stamp();
        return QJsonObject{{"sessions", conversationsSince(world, request.userId, 0)},
                           {"sessionSinceTime", now},
                           {"eventSinceTime", now},
                           {"groupSinceVersion", now}};
    });
    server.get("/home/sync", [&world](const Request& request) {
        const UserId user = request.userId;
        // Each section has its own mark in the request, so the sections can advance separately.
        const auto since = [&](const char* key) { return request.required(key).integer(); };
        const qint64 now = world.stamp();
        // Sessions and events take their next mark from here, while the friend, blacklist and
        // group parts already bring their own.
        return QJsonObject{{"sessionChanges",
                            QJsonObject{{"updatedSessions", conversationsSince(world, user, since("sessionSinceTime"))},
                                        {"nextSinceTime", now}}},
                           {"friendChanges", friendsSince(world, user, since("friendSinceTime"))},
                           {"blacklistChanges", blacklistSince(world, user, since("blacklistSinceTime"))},
                           {"groupChanges", groupsSince(world, user, since("groupSinceVersion"))},
                           {"eventChanges", QJsonObject{{"events", after(world.home(user).events, "createTime",
                                                                         since("eventSinceTime"))},
                                                        {"nextSinceTime", now}}}};
    });

    server.get("/friend/bootstrap", [&world](const Request& request) {
        // The ids of ended relations are dropped, as a client that starts afresh has nothing to
        // remove.
        return QJsonObject{{"friends", friendsSince(world, request.userId, 0)["updatedFriends"]},
                           {"customGroups", liveFriendGroups(world, request.userId)},
                           {"blacklist", blacklistSince(world, request.userId, 0)["updatedList"]}};
    });
    server.get("/friend/changes", [&world](const Request& request) {
        return friendsSince(world, request.userId, request.required("sinceTime").integer());
    });
    server.get("/group/bootstrap", [&world](const Request& request) {
        return QJsonObject{{"groups", groupsSince(world, request.userId, 0)["updatedGroups"]}};
    });
    server.get("/group/changes", [&world](const Request& request) {
        return groupsSince(world, request.userId, request.required("sinceVersion").integer());
    });
    server.get("/message/system/loadOfflineMessage", [&world](const Request& request) {
        // The bound is exclusive: with minSeqNo 7, the first notice sent is number 8 or later.
        return after(world.home(request.userId).systemNotices, "seqNo", request.required("minSeqNo").integer());
    });
}

} // namespace ondrel::devserver
