/*
 * Keeps a copy of one group's members and replaces it whenever the shared `members()` reports a
 * change for that group. The loading methods only ask `members()` to fetch or learn; they don't
 * write the copy themselves, so results show up through the listener set in the constructor.
 */
#include "services/message/chat_members.h"

#include "core/common/session_id_util.h"
#include "core/database/group_member_store.h"
#include "core/people/profile.h"
#include "services/account/account_providers.h"

using namespace std::chrono_literals;

namespace ondrel {

ChatMembers::ChatMembers(const QString& sessionId, QObject* parent) : QObject(parent), m_owner(currentUserId())
{
    // For a one-to-one chat the group id stays empty and nothing is listened to; the loading
    // methods test for that empty id.
    if (!SessionIdUtil::isGroup(sessionId))
        return;
    m_groupId = SessionIdUtil::groupIdOf(sessionId);
    m_members = members().peek(m_groupId);
    members().changed.listen(this, [this](const QString& groupId) {
        if (groupId != m_groupId)
            return;
        m_members = members().peek(groupId);
        changed.publish();
    });
}

// The pointer leads into `m_members`, which the next change replaces, so it must not be kept
// across a `co_await`.
const GroupMemberEntity* ChatMembers::find(const QString& userId) const
{
    const auto found = m_members.constFind(userId);
    return found == m_members.cend() ? nullptr : &*found;
}

QString ChatMembers::mentionName(const QString& userId) const
{
    if (userId == allMembers)
        return "全体成员";
    const GroupMemberEntity* member = find(userId);
    return member ? firstFilled({member->showNickName, userId}) : "用户 " + userId;
}

Task<> ChatMembers::prewarmGroupMemberMap(QList<MessageEntity> seededMessages)
{
    if (m_groupId.isEmpty())
        co_return;
    // Read before the first wait, because fetching the senders may itself fill the map and make an
    // unknown group look known.
    const bool wasKnown = !m_members.isEmpty();
    co_await fetchSendersIfNeeded(seededMessages);
    if (wasKnown)
        co_return;
    co_await delay(500ms);
    co_await members().loadAll(m_groupId);
}

Task<> ChatMembers::fetchSendersIfNeeded(QList<MessageEntity> messages)
{
    if (m_groupId.isEmpty())
        co_return;
    QSet<QString> unknown;
    for (const MessageEntity& message : std::as_const(messages))
        if (!message.sendId.isEmpty() && !find(message.sendId))
            unknown.insert(message.sendId);
    if (!unknown.isEmpty())
        co_await members().loadByIds(m_groupId, unknown.values());
}

void ChatMembers::processAndCacheSenderMap(const Json& senderMap)
{
    QJsonArray objects;
    for (const QString& key : senderMap.object().keys()) {
        const Json sender = senderMap[key];
        QJsonObject object = sender.object();
        // The map's key stands in for a missing id: {"17": {"userLevel": 2}} becomes userId "17"
        // with memberLevel 2.
        object["userId"] = sender.first("userId", "id").text(key);
        object["memberLevel"] = sender.first("memberLevel", "userLevel").value();
        if (sender.isObject())
            objects.append(object);
    }
    auto senders = store::parseGroupMembers(m_owner, m_groupId, objects);
    // What stays is a sender not known yet, or one that brings a picture to a member without one.
    senders.removeIf([this](const GroupMemberEntity& sender) {
        const GroupMemberEntity* known = find(sender.memberUserId);
        return known && (!known->headImage.isEmpty() || sender.headImage.isEmpty());
    });
    members().learn(m_groupId, senders);
}

Task<> ChatMembers::syncGroupMembers()
{
    if (m_groupId.isEmpty())
        co_return;
    try {
        co_await members().sync(m_groupId);
    } catch (const std::exception& error) {
        syncFailed.publish(errorText(error));
    }
}

} // namespace ondrel
