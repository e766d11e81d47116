/*
 * Keeps a group's members in a map by user id, from which names and avatars are looked up without
 * waiting. The map starts from the session memory and is then filled from the store, from the
 * senders that come with a history page, and by a sync with the server. Additions go through `add`
 * and a sync replaces the whole map; both end in `publish`, which hands the map back to the
 * session memory and signals `changed`. Outside a group the group id stays empty, and the loading
 * methods return at once.
 */
#include "features/message/chat/chat_members.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/people/profile.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/sync/sync_rows.h"

using namespace std::chrono_literals;

namespace ondrel {

namespace {

void saveMembers(Db& db, const QString& owner, const QString& groupId, const QJsonArray& objects, bool isComplete)
{
    // `syncGroupMembers` sets `isComplete` when the store had no version yet. At version 0 the
    // answer replaces the rows; at version 57 it is only saved among them.
    const auto rows = sync::parseGroupMembers(owner, groupId, objects);
    if (isComplete)
        store::replaceGroupMembers(db, owner, groupId, rows);
    else
        store::saveGroupMembers(db, rows);
}

} // namespace

ChatMembers::ChatMembers(const QString& sessionId, QObject* parent) : QObject(parent), m_owner(currentUserId())
{
    if (!SessionIdUtil::isGroup(sessionId))
        return;
    m_groupId = SessionIdUtil::groupIdOf(sessionId);
    m_members = SessionMemoryManager::instance().getGroupMembersSync(m_groupId).value_or(GroupMemberMap());
}

const GroupMemberEntity* ChatMembers::find(const QString& userId) const
{
    // The pointer leads into the map, so it must not be kept across a `co_await` or any change of
    // the members.
    const auto found = m_members.constFind(userId);
    return found == m_members.cend() ? nullptr : &*found;
}

QString ChatMembers::mentionName(const QString& userId) const
{
    if (userId == allMembers)
        return "全体成员";
    // A known member without a nickname is shown by the bare id; only an unknown one gets the
    // prefix.
    const GroupMemberEntity* member = find(userId);
    return member ? firstFilled({member->showNickName, userId}) : "用户 " + userId;
}

Task<> ChatMembers::prewarmGroupMemberMap(QList<MessageEntity> seededMessages)
{
    if (m_groupId.isEmpty())
        co_return;
    // Read before the senders are fetched, since they would make an empty map look known.
    const bool wasKnown = !m_members.isEmpty();
    co_await fetchSendersIfNeeded(seededMessages);
    if (wasKnown)
        co_return;
    co_await delay(500ms);
    add(co_await orElse(store::getGroupMembersInChunks(m_owner, m_groupId)));
}

Task<> ChatMembers::fetchSendersIfNeeded(QList<MessageEntity> messages)
{
    if (m_groupId.isEmpty())
        co_return;
    // A set, so that many messages from one sender ask for that member once.
    QSet<QString> unknown;
    for (const MessageEntity& message : std::as_const(messages))
        if (!message.sendId.isEmpty() && !find(message.sendId))
            unknown.insert(message.sendId);
    if (!unknown.isEmpty())
        add(co_await orElse(db().read(store::getGroupMembersByIds, m_owner, m_groupId, unknown.values())));
}

void ChatMembers::processAndCacheSenderMap(const Json& senderMap)
{
    QJsonArray objects;
    for (const QString& key : senderMap.object().keys()) {
        const Json sender = senderMap[key];
        QJsonObject object = sender.object();
        // The map's key stands in for a missing id: an entry under "42" without `userId` or `id`
        // becomes member 42.
        object["userId"] = sender.first("userId", "id").text(key);
        object["memberLevel"] = sender.first("memberLevel", "userLevel").value();
        if (sender.isObject())
            objects.append(object);
    }
    auto senders = sync::parseGroupMembers(m_owner, m_groupId, objects);
    // `add` overwrites, so known members are taken out first, except one without an avatar for
    // whom the sender brings one.
    senders.removeIf([this](const GroupMemberEntity& sender) {
        const GroupMemberEntity* known = find(sender.memberUserId);
        return known && (!known->headImage.isEmpty() || sender.headImage.isEmpty());
    });
    add(senders);
}

Task<> ChatMembers::syncGroupMembers()
{
    if (m_groupId.isEmpty())
        co_return;
    try {
        // The version is the store's: memory may hold only a few senders, whose versions would skip the other members.
        const qint64 version = co_await db().read(store::getGroupMembersMaxVersion, m_owner, m_groupId);
        const QJsonArray objects = co_await GroupApiService::fetchGroupMembers(m_groupId, version);
        if (!objects.isEmpty())
            co_await db().write(saveMembers, m_owner, m_groupId, objects, version < 1);
        // Read back even when the server sent nothing, because memory may hold fewer members than
        // the store. On an error before this point the map stays as it was.
        GroupMemberMap members = byMemberId(co_await store::getGroupMembersInChunks(m_owner, m_groupId));
        if (std::exchange(m_members, std::move(members)) != m_members)
            publish();
    } catch (const std::exception& error) {
        syncFailed.publish(errorText(error));
    }
}

void ChatMembers::add(const QList<GroupMemberEntity>& members)
{
    for (const GroupMemberEntity& member : members)
        m_members.insert(member.memberUserId, member);
    if (!members.isEmpty())
        publish();
}

void ChatMembers::publish()
{
    // The session memory is updated before the signal, so a listener that reads it finds the new
    // members.
    SessionMemoryManager::instance().updateGroupMembers(m_groupId, m_members);
    changed.publish();
}

} // namespace ondrel
