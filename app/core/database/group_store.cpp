/*
 * Keeps the account's group rows and merges the server's group objects into them. Such an object
 * passes through `updateGroupSummaryFromMap`, which loads or creates the row, lays the object over
 * it, stores it and then hands the premium flag and level to an existing session; `saveGroupInfo`
 * adds the pinned message, kept in the general cache. Single switches take the shorter way of
 * `setFlag`, which changes one column and has no effect without a stored row. Quitting is such a
 * switch too: the row stays and is filtered out by the search and the watched list.
 */
#include "core/database/group_store.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/session_store.h"
#include "core/database/store_helpers.h"

namespace ondrel::store {
namespace {

// Expects the account as ?1 and the group as ?2, so a statement that adds a value, as `setFlag`
// does, numbers it ?3.
const std::string oneGroup = sql::ownerOnly + " AND group_id = ?2";
const std::string joinedGroups = sql::ownerOnly + " AND quit = 0";

/// The summary's switches beside its `GroupPermissions`.
constexpr std::pair<const char*, bool GroupSummaryEntity::*> switches[] = {
    {"isCloseMemberChangeNotice", &GroupSummaryEntity::isCloseMemberChangeNotice},
    {"isAllowSearchGroup", &GroupSummaryEntity::isAllowSearchGroup},
    {"isApply", &GroupSummaryEntity::isApply},
};

QString nameOf(const Json& object)
{
    return object.first("showGroupName", "name", "groupName").text();
}

// Works on references so that it can fill a group and a session, whose level fields have different
// names. An absent key leaves the number as it was.
void readGrade(int& isBfType, int& level, const Json& object)
{
    if (object.contains("isBfType"))
        isBfType = int(object["isBfType"].integer());
    if (object.contains("groupLevel"))
        level = int(object["groupLevel"].integer());
}

// Fields differ in what a missing key does. An empty owner id, name or picture keeps the value in
// `group`, whereas the permission switches go back to their defaults. An object with nothing but a
// name thus renames the group and resets its switches.
void merge(GroupSummaryEntity& group, const Json& object)
{
    const QString headImage = object["headImage"].text();
    group.ownerId = filledOr(object["ownerId"].text(), group.ownerId);
    group.name = filledOr(nameOf(object), group.name);
    group.showGroupName = object["showGroupName"].text(group.showGroupName);
    group.headImage = filledOr(headImage, group.headImage);
    // Without a thumbnail key the full picture stands in, so a new picture is not paired with the
    // thumbnail of the old one.
    group.headImageThumb = filledOr(object["headImageThumb"].text(headImage), group.headImageThumb);
    group.beautifulMark = object["beautifulMark"].optText();
    // `quit` wins where both keys are there; with neither, the stored state stays.
    if (const char* key = object.contains("quit") ? "quit" : "isQuit"; object.contains(key))
        group.quit = object[key].flag();
    readGrade(group.isBfType, group.groupLevel, object);
    readGroupPermissions(group, object);
}

void setFlag(Db& db, const std::string& column, const QString& owner, const QString& groupId, bool value)
{
    // A column name cannot be bound as a value, so it is joined into the text; the callers pass
    // fixed names.
    db.run("UPDATE group_summaries SET " + column + " = ?3 WHERE " + oneGroup, owner, groupId, value);
}

} // namespace

std::optional<GroupSummaryEntity> getGroupSummary(Db& db, const QString& owner, const QString& groupId)
{
    return db.first<GroupSummaryEntity>(oneGroup, owner, groupId);
}

QList<GroupSummaryEntity> getAllGroups(Db& db, const QString& owner)
{
    return db.select<GroupSummaryEntity>(sql::ownerOnly, owner);
}

QList<GroupSummaryEntity> searchGroupsByKeyword(Db& db, const QString& owner, const QString& keyword)
{
    const QString wanted = keyword.trimmed();
    if (wanted.isEmpty())
        return {};
    // Matching happens in memory over four fields, the remark included. Removing rows keeps the
    // order by name from the query.
    auto groups = db.select<GroupSummaryEntity>(joinedGroups + " ORDER BY name", owner);
    groups.removeIf([&](const GroupSummaryEntity& group) {
        return !anyContains({group.name, group.showGroupName, group.remarkGroupName.value_or(""), group.groupId},
                            wanted);
    });
    return groups;
}

void watchGroupSummary(const QObject* context, const QString& owner, const QString& groupId,
                       Watcher<std::optional<GroupSummaryEntity>> watcher)
{
    db().watch(
        context, Table::GroupSummaries, [=](Db& db) { return getGroupSummary(db, owner, groupId); },
        std::move(watcher));
}

void watchAllGroupSummaries(const QObject* context, const QString& owner, Watcher<QList<GroupSummaryEntity>> watcher,
                            OnWatchError onError)
{
    const auto query = [=](Db& db) {
        return db.select<GroupSummaryEntity>(joinedGroups + " ORDER BY is_top DESC, group_id", owner);
    };
    db().watch(context, Table::GroupSummaries, query, std::move(watcher), std::move(onError));
}

void readGroupPermissions(GroupSummaryEntity& group, const Json& object)
{
    // The defaults come from a fresh entity and not from `group`, so the resulting switches depend
    // on the object alone and not on what the row held before.
    const GroupSummaryEntity defaults;
    for (const auto& [key, column, permission] : GroupPermissions::flags)
        group.*permission = object[key].flag(defaults.*permission);
    for (const auto& [key, flag] : switches)
        group.*flag = object[key].flag(defaults.*flag);
}

void updateGroupSummaryFromMap(Db& db, const QString& owner, const QString& groupId, const Json& object)
{
    auto group = getGroupSummary(db, owner, groupId);
    if (group) {
        group->remarkGroupName = object["remarkGroupName"].optText();
        group->remarkNickName = object["remarkNickName"].optText();
    } else {
        // For a new row `sendId` stands in for a missing `ownerId`, and the account itself when
        // both are missing. `merge` then keeps this choice, as it only takes over an `ownerId`
        // that is filled.
        group = {.userId = owner,
                 .groupId = groupId,
                 .ownerId = object.first("ownerId", "sendId").text(owner),
                 .showGroupName = nameOf(object)};
    }
    merge(*group, object);
    db.upsert(*group); // Keeps the stored remarks and premium number where the object has none.

    // Only a session that exists is updated; a group object does not open a conversation.
    if (auto session = getSession(db, owner, SessionIdUtil::ofGroup(groupId))) {
        readGrade(session->isBfType, session->memberLevel, object);
        session->updatedAt = 0;
        saveSession(db, *session);
    }
}

void saveGroupInfo(Db& db, const QString& owner, const QString& groupId, const Json& info)
{
    // Going on with something other than an object would create a row or reset the switches of the
    // stored one, and blank the cached pinned message.
    if (!info.isObject())
        return;
    const Json pinned = info["topMessage"];
    updateGroupSummaryFromMap(db, owner, groupId, info);
    // An info without a pinned message overwrites the cache with an empty text, so that a message
    // no longer pinned does not linger.
    saveGeneralCache(db, owner, CacheKey::topMessage(groupId), pinned.isObject() ? pinned.encode() : QString(""));
}

void saveGroupSummary(Db& db, const GroupSummaryEntity& group)
{
    // Unlike the upsert in `updateGroupSummaryFromMap`, this does not keep stored remarks that
    // `group` lacks, so the caller must hand over a complete row.
    db.replace(group);
}

void markGroupAsQuit(Db& db, const QString& owner, const QString& groupId)
{
    updateGroupQuit(db, owner, groupId, true);
}

void updateGroupQuit(Db& db, const QString& owner, const QString& groupId, bool value)
{
    // With false the group returns to the search and the watched list, its row having been kept
    // all along.
    setFlag(db, "quit", owner, groupId, value);
}

void updateGroupAllMuted(Db& db, const QString& owner, const QString& groupId, bool value)
{
    setFlag(db, "is_all_muted", owner, groupId, value);
}

void updateGroupForbidModifyNick(Db& db, const QString& owner, const QString& groupId, bool value)
{
    setFlag(db, "is_forbid_modify_nick", owner, groupId, value);
}

void updateGroupAllowInvite(Db& db, const QString& owner, const QString& groupId, bool value)
{
    setFlag(db, "is_allow_invite", owner, groupId, value);
}

void updateGroupAllowShareCard(Db& db, const QString& owner, const QString& groupId, bool value)
{
    setFlag(db, "is_allow_share_card", owner, groupId, value);
}

} // namespace ondrel::store
