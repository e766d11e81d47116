/*
 * Reads friends, friend groups and blacklist entries out of JSON and writes them through the
 * caller's `Db`. A single object is merged with the stored row, a list overwrites row by row, and
 * a snapshot is first gathered in memory, so that a friend named in several lists ends up as one
 * row. Presence falls back on the stored row on all three paths, which is why that row is read
 * before the new one is written.
 */
#include "core/database/friend_store.h"
#include "core/database/store_helpers.h"
#include "core/people/profile.h"

// Turns the server's friend objects, whose keys differ from one endpoint to the next, into rows.

namespace ondrel::store {
namespace {

using FlagKey = std::pair<const char*, bool FriendEntity::*>;

/// The account's own choices about a friend, of which a plain profile knows nothing.
constexpr FlagKey settingFlags[] = {
    {"isTop", &FriendEntity::isTop},
    {"isDnd", &FriendEntity::isDnd},
    {"noAllowHimLook", &FriendEntity::noAllowHimLook},
    {"noLookHim", &FriendEntity::noLookHim},
};

/// Narrower than `parseBool`: the text "true" is not set.
bool isSet(const Json& flag)
{
    return flag.isTrue() || flag.text() == "1";
}

QString friendIdOf(const Json& object)
{
    return object.first("id", "friendId", "userId").text();
}

/// Of `stored` only the presence counts, where the object is silent about it.
FriendEntity parseFriendEntity(const QString& owner, const Json& object, const FriendEntity& stored)
{
    const Profile person = Profile::fromJson(object);
    FriendEntity row{
        .userId = owner,
        .friendId = friendIdOf(object),
        .groupId = object["groupId"].optInteger(),
        .nickname = person.nickname,
        .showNickName = person.showNickName,
        .remarkNickName = object["remarkNickName"].optText(),
        .headImage = person.avatar,
        .companyName = object["companyName"].optText(),
        .deleted = isSet(object["deleted"]),
        .isSpecialCare = isSet(object["isSpecialCare"]),
        .online = object.contains("online") ? isSet(object["online"]) : stored.online,
        .isBusy = object.contains("isBusy") ? isSet(object["isBusy"]) : stored.isBusy,
        .onlineWeb = isSet(object["onlineWeb"]),
        .onlineApp = isSet(object["onlineApp"]),
        .vipStatus = person.vipLevel,
        .beautifulMark = object["beautifulMark"].optText(),
        .isBfType = int(object["isBfType"].integer()),
        .sortKeyInitial = object["sortKeyInitial"].optText(),
        .lastOfflineTime =
            object.contains("lastOfflineTime") ? object["lastOfflineTime"].optText() : stored.lastOfflineTime,
    };
    // A flag that the object lacks comes out false here; `saveFriendFromJson` puts the stored
    // value back afterwards, the other callers do not.
    for (const auto& [key, flag] : settingFlags)
        row.*flag = isSet(object[key]);
    return row;
}

// Tells a friend from a mere profile by the keys alone, whatever their values: `deleted` set to 0
// counts, while an object with just an id and a nickname does not.
bool describesFriendship(const Json& object)
{
    return std::ranges::any_of(std::array{"friendId", "remarkNickName", "deleted", "groupId"},
                               [&](const char* key) { return object.contains(key); });
}

BlacklistEntity parseBlacklistEntity(const QString& owner, const Json& object)
{
    const Profile person = Profile::fromJson(object);
    const Json time = object.first("blackTime", "createTime", "create_time", "createdAt", "timestamp");
    return {
        .userId = owner,
        .targetUserId = object.first("userId", "targetUserId", "friendId", "id").text(),
        .nickname = person.nickname,
        .headImageThumb = person.avatar,
        .companyName = object["companyName"].optText(),
        .vipStatus = int(object["vipStatus"].integer()),
        .beautifulMark = object["beautifulMark"].optText(),
        .isBfType = int(object["isBfType"].integer()),
        .createTime = time["$date"].orElse(time).time(),
    };
}

/// A snapshot replaces what is stored, so a damaged list must fail it and not pass for an empty one.
QList<Json> objectsOf(const Json& list)
{
    const QList<Json> items = list.items();
    // An absent list passes as empty, but a present value that is no array, or an array with one
    // item that is no object, throws.
    if ((list.isPresent() && !list.isArray()) || !std::ranges::all_of(items, &Json::isObject))
        throw Error("通讯录数据格式错误");
    return items;
}

/// One row for each friend of a snapshot, in however many of its lists the friend stands.
class SnapshotFriends {
public:
    // The stored rows are read once and up front, including deleted ones, because
    // `parseFriendEntity` needs the old presence of the friends added later.
    SnapshotFriends(Db& db, const QString& owner) : m_owner(owner), m_stored(getFriendRowsById(db, owner)) {}

    void add(const Json& list, std::optional<qint64> groupId, bool isSpecialCare)
    {
        for (const Json& object : objectsOf(list)) {
            FriendEntity row = parseFriendEntity(m_owner, object, m_stored.value(friendIdOf(object)));
            row.groupId = groupId ? groupId : row.groupId;
            row.isSpecialCare |= isSpecialCare;
            addOrMergeFriend(row);
        }
    }

    const QList<FriendEntity>& rows() const { return m_rows; }

private:
    // The first appearance supplies names, picture and settings; a later one changes just group,
    // special care and `deleted`. A friend listed as deleted and without a group, then again under
    // group 5 without the mark, becomes one row in group 5 that is not deleted, because the mark
    // has to be on each appearance to last.
    void addOrMergeFriend(const FriendEntity& row)
    {
        if (row.friendId.isEmpty()) {
            debugLog("DB.saveFriendBootstrap WARNING: skipped empty friendId for friend: %1", row.nickname);
        } else if (const auto known = m_positions.constFind(row.friendId); known != m_positions.cend()) {
            FriendEntity& first = m_rows[*known];
            first.groupId = row.groupId ? row.groupId : first.groupId;
            first.isSpecialCare |= row.isSpecialCare;
            first.deleted &= row.deleted;
        } else {
            // The size before the append is the index that the new row is about to take, and it
            // stays right when the list grows.
            m_positions.insert(row.friendId, m_rows.size());
            m_rows.append(row);
        }
    }

    QString m_owner;
    QHash<QString, FriendEntity> m_stored;
    QHash<QString, qsizetype> m_positions;
    QList<FriendEntity> m_rows;
};

void replaceFriendsAndGroups(Db& db, const QString& owner, const Json& snapshot)
{
    SnapshotFriends friends(db, owner);
    friends.add(snapshot.first("friendList", "friends", "list", "userList"), std::nullopt, false);
    friends.add(snapshot.first("specialCareList", "specialCare", "specialCares", "specialCareFriends", "specials"),
                std::nullopt, true);

    // Marks the account's groups as deleted; saving the listed ones below clears the mark, as
    // `parseFriendGroup` leaves it false. With groups 3 and 4 stored and 4 alone in the snapshot,
    // 3 stays marked and 4 is back.
    db.run("UPDATE friend_groups SET deleted = 1 WHERE " + sql::ownerOnly, owner);
    const Json groups = snapshot.first("customGroups", "groups", "friendGroups", "userGroups", "friendGroupList",
                                       "customGroupList", "groupList");
    for (const Json& object : objectsOf(groups)) {
        const FriendGroupEntity group = parseFriendGroup(owner, object);
        saveFriendGroup(db, group);
        friends.add(object["friends"], group.groupId, false);
    }
    // Written last, when the lists inside the groups have also been merged into the rows.
    for (const FriendEntity& row : friends.rows())
        db.replace(row);
}

void replaceBlacklist(Db& db, const QString& owner, const Json& snapshot)
{
    // Emptied first, so an entry that the snapshot lacks is gone. A listed entry without a name or
    // picture can take them from the friend's row, which has been saved by now.
    db.remove<BlacklistEntity>(sql::ownerOnly, owner);
    for (const Json& object : objectsOf(snapshot.first("blacklistList", "blacklist", "blacklists", "blackList")))
        localAddBlacklist(db, parseBlacklistEntity(owner, object));
}

} // namespace

FriendGroupEntity parseFriendGroup(const QString& owner, const Json& object)
{
    return {.userId = owner,
            .groupId = object["groupId"].integer(),
            .groupName = object["groupName"].text(),
            .sortNo = int(object["sortNo"].integer())};
}

void saveFriendFromJson(Db& db, const QString& owner, const Json& object)
{
    const QString friendId = friendIdOf(object);
    if (friendId.isEmpty())
        return debugLog("AppDatabase.saveFriendFromJson WARNING: skipped empty friendId");
    // `getFriend` passes over rows marked deleted, so such a friend is treated as new: the object
    // must then describe a friendship, and `replace` discards the old row with its remark and
    // group.
    const auto stored = getFriend(db, owner, friendId);
    FriendEntity row = parseFriendEntity(owner, object, stored.value_or(FriendEntity()));
    if (stored) {
        row.isSpecialCare |= stored->isSpecialCare;
        // A missing setting was read as off, so without this step a plain profile would turn a
        // stored `isTop` of true into false.
        for (const auto& [key, flag] : settingFlags) {
            if (!object[key].isPresent())
                row.*flag = (*stored).*flag;
        }
        db.upsert(row); // Keeps the stored remark and group where the object has none.
    } else if (describesFriendship(object)) {
        db.replace(row);
    } else {
        debugLog("AppDatabase.saveFriendFromJson: ignored inserting non-friend user %1 into friends table", friendId);
    }
}

// Takes the objects for friends without asking `describesFriendship`, and writes whole rows: from
// the stored one, deleted or not, just the presence is carried over.
void saveFriendsFromJsonBatch(Db& db, const QString& owner, const Json& list, std::optional<qint64> groupId)
{
    for (const Json& object : list.items()) {
        const QString friendId = friendIdOf(object);
        if (friendId.isEmpty())
            continue;
        const auto stored = db.first<FriendEntity>(sql::ownerOnly + " AND friend_id = ?2", owner, friendId);
        FriendEntity row = parseFriendEntity(owner, object, stored.value_or(FriendEntity()));
        row.groupId = groupId ? groupId : row.groupId;
        db.replace(row);
    }
}

void saveFriendBootstrap(Db& db, const QString& owner, const Json& snapshot)
{
    debugLog("DB.saveFriendBootstrap: START for userId = %1", owner);
    try {
        replaceFriendsAndGroups(db, owner, snapshot);
        replaceBlacklist(db, owner, snapshot);
    } catch (const std::exception& error) {
        debugLog("DB.saveFriendBootstrap: ERROR: %1", errorText(error));
        // Passed on after logging, because groups may already be marked deleted and the blacklist
        // emptied; a surrounding transaction can undo that only if the failure reaches it.
        throw;
    }
}

} // namespace ondrel::store
