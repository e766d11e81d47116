/*
 * Reads and writes the member rows, keyed by account, group and member. The reads that return rows
 * go through `selectMembers`, which overlays the names known from `friends`; the count and the
 * highest version ask the table directly. A row read here can therefore differ from the stored
 * one, and saving it again would write the friend's names into the member table. Account and group
 * are bound as ?1 and ?2 wherever `ofGroup` is used, so further values start at ?3.
 */
#include "core/database/group_member_store.h"

#include "core/common/clock.h"
#include "core/database/app_database.h"
#include "core/database/store_helpers.h"

namespace ondrel::store {
namespace {

// Serves both as the page limit in the query and as the test for the last page in
// `getGroupMembersInChunks`; the two must stay equal, or the loop ends early or late.
constexpr int chunkSize = 200;
constexpr auto chunkPause = 16ms;
constexpr int previewSize = 30;

// The columns carry the table's name because `friends`, joined in `selectMembers`, has a `user_id`
// too.
const std::string ofGroup = "group_members.user_id = ?1 AND group_members.group_id = ?2";

/// The members of group `?2` that meet `condition`, under the names by which the owner knows them.
template <class... Values>
QList<GroupMemberEntity> selectMembers(Db& db, const std::string& condition, const Values&... values)
{
    // The left join keeps members who are no friends. `condition` ends the statement, so it may
    // bring its own ORDER BY and LIMIT, but an OR in it would need brackets because it follows an
    // AND.
    QList<GroupMemberEntity> members;
    db.forEach(
        "SELECT friends.remark_nick_name, friends.nickname, group_members.* FROM group_members"
        " LEFT JOIN friends ON friends.user_id = ?1 AND friends.friend_id = member_user_id WHERE " +
            ofGroup + " AND " + condition,
        [&](const Statement& row) {
            // The two friend columns come first, so the member's own begin at 2; a change to the
            // select list must move this offset with it.
            auto member = Db::entity<GroupMemberEntity>(row, 2);
            if (const auto remark = row.get<QString>(0); !remark.isEmpty())
                member.remarkNickName = remark;
            member.showNickName = filledOr(row.get<QString>(1), member.showNickName);
            members.append(std::move(member));
        },
        values...);
    return members;
}

/// By key and not by offset: a page costs the same wherever it lies, and a write between two pages shifts nothing.
QList<GroupMemberEntity> chunkAfter(Db& db, const QString& owner, const QString& groupId,
                                    const std::optional<QString>& lastId)
{
    // The first page has no last id: ?3 is then bound as null and the test is true for every row.
    // Naming ?3 in both forms lets the same four values fit either statement.
    const std::string start = lastId ? "member_user_id > ?3" : "?3 IS NULL";
    // The order by id is what makes the paging work, since the last id of a page is where the next
    // one starts.
    return selectMembers(db, start + " AND quit = 0 ORDER BY member_user_id LIMIT ?4", owner, groupId, lastId,
                         chunkSize);
}

} // namespace

std::optional<GroupMemberEntity> getGroupMember(Db& db, const QString& owner, const QString& groupId,
                                                const QString& memberUserId)
{
    const auto found = selectMembers(db, "member_user_id = ?3", owner, groupId, memberUserId);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

void watchGroupMember(const QObject* context, const QString& owner, const QString& groupId, const QString& memberUserId,
                      Watcher<std::optional<GroupMemberEntity>> watcher)
{
    // Watches the friends as well, because the remark and nickname in the result come from there.
    db().watch(
        context, Table::GroupMembers | Table::Friends,
        [=](Db& db) { return getGroupMember(db, owner, groupId, memberUserId); }, std::move(watcher));
}

QList<GroupMemberEntity> getGroupMembers(Db& db, const QString& owner, const QString& groupId)
{
    return selectMembers(db, "quit = 0", owner, groupId);
}

QList<GroupMemberEntity> getGroupMembersByIds(Db& db, const QString& owner, const QString& groupId,
                                              const QStringList& memberUserIds)
{
    return selectMembers(db, "quit = 0 AND member_user_id" + sql::inList(3), owner, groupId, memberUserIds);
}

// The strings are taken by value since the coroutine goes on after the call has returned, when a
// caller's reference could be gone.
Task<QList<GroupMemberEntity>> getGroupMembersInChunks(QString owner, QString groupId)
{
    QList<GroupMemberEntity> members;
    // Another round starts only after a full page, so `members` has a last element here. With 450
    // members the pages hold 200, 200 and 50, and the third ends the loop; with exactly 400 a
    // third, empty page does. Each page is a read of its own, so someone who joins meanwhile with
    // an id below `lastId` is not picked up.
    for (std::optional<QString> lastId;; lastId = members.last().memberUserId) {
        const auto chunk = co_await db().read(chunkAfter, owner, groupId, lastId);
        members += chunk;
        if (chunk.size() < chunkSize)
            co_return members;
        co_await delay(chunkPause);
    }
}

QList<GroupMemberEntity> getGroupSettingsPreviewMembers(Db& db, const QString& owner, const QString& groupId,
                                                        const QString& groupOwnerId)
{
    auto members = selectMembers(db,
                                 "quit = 0 ORDER BY CASE WHEN member_user_id = ?3 THEN 0 WHEN is_manager THEN 1 ELSE 2"
                                 " END, member_user_id LIMIT ?4",
                                 owner, groupId, groupOwnerId, previewSize);
    // The limit can cut off the account itself, as an ordinary member with a high id. Adding the
    // two ids brings the result to 32 rows at most, and the count by id prevents doubles, also
    // when the account owns the group.
    for (const QString& id : {owner, groupOwnerId}) {
        if (id.isEmpty() || std::ranges::count(members, id, &GroupMemberEntity::memberUserId))
            continue;
        if (const auto member = getGroupMember(db, owner, groupId, id))
            members.append(*member);
    }
    return members;
}

QList<GroupMemberEntity> getGroupMembersHead(Db& db, const QString& owner, const QString& groupId,
                                             const QString& groupOwnerId, int count)
{
    // The limit applies before the two ids below are looked up, so a `count` of 50 can return 52
    // rows.
    auto members = selectMembers(db, "quit = 0 ORDER BY member_user_id LIMIT ?3", owner, groupId, count);
    for (const QString& id : {owner, groupOwnerId}) {
        if (id.isEmpty() || std::ranges::count(members, id, &GroupMemberEntity::memberUserId))
            continue;
        // The lookup by key also finds those who have quit, hence the extra test.
        if (const auto member = getGroupMember(db, owner, groupId, id); member && !member->quit)
            members.append(*member);
    }
    return members;
}

int getGroupMemberCount(Db& db, const QString& owner, const QString& groupId)
{
    return db.value<int>("SELECT count(*) FROM group_members WHERE quit = 0 AND " + ofGroup, owner, groupId)
        .value_or(0);
}

qint64 getGroupMembersMaxVersion(Db& db, const QString& owner, const QString& groupId)
{
    // Without rows max() gives NULL, which becomes 0 here.
    return db.value<qint64>("SELECT max(version) FROM group_members WHERE " + ofGroup, owner, groupId).value_or(0);
}

void saveGroupMembers(Db& db, const QList<GroupMemberEntity>& members)
{
    for (const GroupMemberEntity& member : members)
        db.replace(member);
}

void replaceGroupMembers(Db& db, const QString& owner, const QString& groupId, const QList<GroupMemberEntity>& members)
{
    replaceMultipleGroupMembers(db, owner, {groupId}, members);
}

void replaceMultipleGroupMembers(Db& db, const QString& owner, const QStringList& groupIds,
                                 const QList<GroupMemberEntity>& members)
{
    // Clearing first drops members that the new list no longer names. A group listed in `groupIds`
    // without a row in `members` ends up empty, while a row of a group not listed is written
    // without clearing that group.
    for (const QString& groupId : groupIds)
        db.remove<GroupMemberEntity>(ofGroup, owner, groupId);
    saveGroupMembers(db, members);
}

void deleteGroupMembers(Db& db, const QString& owner, const QString& groupId, const QStringList& memberUserIds)
{
    // Takes the rows out instead of setting `quit`: `getGroupMember` no longer finds them, and
    // their versions no longer count in `getGroupMembersMaxVersion`.
    db.remove<GroupMemberEntity>(ofGroup + " AND member_user_id" + sql::inList(3), owner, groupId, memberUserIds);
}

void updateGroupMemberMuted(Db& db, const QString& owner, const QString& groupId, const QString& memberUserId,
                            bool value)
{
    db.run("UPDATE group_members SET is_muted = ?4 WHERE member_user_id = ?3 AND " + ofGroup, owner, groupId,
           memberUserId, value);
}

void updateGroupMemberGlobalAvatar(Db& db, const QString& owner, const QString& userId, const QString& avatar)
{
    // Here ?2 is the member and not the group, so `ofGroup` does not fit and the change reaches
    // all of the account's groups. The last condition leaves alone the rows that already hold this
    // avatar.
    db.run("UPDATE group_members SET head_image = ?3 WHERE user_id = ?1 AND member_user_id = ?2 AND head_image <> ?3",
           owner, userId, avatar);
}

} // namespace ondrel::store
