#include "services/people/group_members.h"

#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

/// Stores the server's list since `version`, in place of the stored one without a version; gives the rows stored.
Task<QList<GroupMemberEntity>> saveSince(QString owner, QString groupId, qint64 version)
{
    const QJsonArray objects = co_await GroupApiService::fetchGroupMembers(groupId, version);
    if (objects.isEmpty())
        co_return {};
    co_return co_await db().write([=](Db& db) {
        const auto rows = store::parseGroupMembers(owner, groupId, objects);
        if (version < 1)
            store::replaceGroupMembers(db, owner, groupId, rows);
        else
            store::saveGroupMembers(db, rows);
        return rows;
    });
}

} // namespace

GroupMemberMap byMemberId(const QList<GroupMemberEntity>& members)
{
    GroupMemberMap map;
    map.reserve(members.size());
    for (const GroupMemberEntity& member : members)
        map.insert(member.memberUserId, member);
    return map;
}

GroupMembers& GroupMembers::instance()
{
    static ProcessWide<GroupMembers> one;
    return one.get();
}

GroupMemberMap GroupMembers::peek(const QString& groupId)
{
    const GroupMemberMap* known = m_members.find(groupId);
    return known ? *known : GroupMemberMap();
}

void GroupMembers::learn(const QString& groupId, const QList<GroupMemberEntity>& members)
{
    if (members.isEmpty())
        return;
    GroupMemberMap known = peek(groupId);
    for (const GroupMemberEntity& member : members)
        known.insert(member.memberUserId, member);
    replace(groupId, std::move(known), members);
}

void GroupMembers::replace(const QString& groupId, GroupMemberMap members, const QList<GroupMemberEntity>& told)
{
    if (const GroupMemberMap* known = m_members.find(groupId); known && *known == members)
        return;
    // A member's name in a group is second-hand: it only fills what the directory does not know of the person. A whole
    // list is not told, or a large group would push everybody else out of the directory's memory.
    for (const GroupMemberEntity& member : told)
        people().learn(profileOf(member), Profile::Source::fallback);
    m_members.insert(groupId, std::move(members));
    changed.publish(groupId);
}

Task<> GroupMembers::loadByIds(QString groupId, QStringList memberIds)
{
    learn(groupId, co_await orElse(db().read(store::getGroupMembersByIds, currentUserId(), groupId, memberIds)));
}

Task<> GroupMembers::loadAll(QString groupId)
{
    GroupMemberMap known = peek(groupId);
    for (const GroupMemberEntity& member : co_await orElse(store::getGroupMembersInChunks(currentUserId(), groupId)))
        known.insert(member.memberUserId, member);
    replace(groupId, std::move(known), {});
}

Task<> GroupMembers::sync(QString groupId, bool ifStored)
{
    const QString owner = currentUserId();
    // The version is the store's: memory may hold only a few senders, whose versions would skip the other members.
    const qint64 version = co_await db().read(store::getGroupMembersMaxVersion, owner, groupId);
    if (ifStored && version == 0)
        co_return;
    co_await saveSince(owner, groupId, version);
    replace(groupId, byMemberId(co_await store::getGroupMembersInChunks(owner, groupId)), {});
}

Task<> GroupMembers::download(QString groupId)
{
    const QString owner = currentUserId();
    const qint64 version = co_await db().read(store::getGroupMembersMaxVersion, owner, groupId);
    const QList<GroupMemberEntity> stored = co_await saveSince(owner, groupId, version);
    const GroupMemberMap* known = m_members.find(groupId);
    if (!known)
        co_return;
    GroupMemberMap changed = *known;
    for (const GroupMemberEntity& member : stored)
        if (changed.contains(member.memberUserId))
            changed.insert(member.memberUserId, member);
    replace(groupId, std::move(changed), {});
}

} // namespace ondrel
