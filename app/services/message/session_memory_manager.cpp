#include "services/message/session_memory_manager.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/images/image_precache_helper.h"

namespace ondrel {

namespace {

constexpr int warmSessions = 20;

void take(QString& own, const QString& other)
{
    if (!other.isEmpty())
        own = other;
}

template <class T>
void take(std::optional<T>& own, const std::optional<T>& other)
{
    if (other)
        own = other;
}

template <class Value>
std::optional<Value> copyOf(const Value* found)
{
    return found ? std::optional(*found) : std::nullopt;
}

struct WarmGroup {
    SessionHeader header;
    GroupMemberMap members;
};

SessionHeader readStrips(Db& db, const QString& owner, const QString& groupId)
{
    const auto decoded = [](const std::optional<QString>& text) { return Json::parse(text.value_or(QString())); };
    SessionHeader header;
    header.groupNoticeData = groupNoticeDataOf(decoded(store::getGroupNoticeCache(db, owner, groupId)));
    if (const auto top = decoded(store::getGeneralCache(db, owner, CacheKey::topMessage(groupId))).object();
        !top.isEmpty())
        header.topMessageData = top;
    return header;
}

WarmGroup readGroup(Db& db, const QString& owner, const QString& groupId)
{
    return {readStrips(db, owner, groupId), byMemberId(store::getGroupMembers(db, owner, groupId))};
}

struct Windows : AccountBound {
    void resetForAccount() override { limits.clear(); }

    LruMap<QString, int> limits{32};
};

LruMap<QString, int>& windows()
{
    static ProcessWide<Windows> all;
    return all.get().limits;
}

} // namespace

void SessionHeader::merge(const SessionHeader& other)
{
    const auto takeAll = [&](auto... members) { (take(this->*members, other.*members), ...); };
    using H = SessionHeader;
    takeAll(&H::title, &H::avatar, &H::avatarAccessory, &H::isOnline, &H::isBusy, &H::lastOfflineTime, &H::isLiang,
            &H::vipBadge, &H::groupLevel, &H::isGroupLiang, &H::isGroupAllMuted, &H::isMeMutedInGroup, &H::isGroupOwner,
            &H::isGroupManager, &H::isNotInGroup, &H::groupOwnerId, &H::groupNoticeData, &H::topMessageData);
}

GroupMemberMap byMemberId(const QList<GroupMemberEntity>& members)
{
    GroupMemberMap map;
    map.reserve(members.size());
    for (const GroupMemberEntity& member : members)
        map.insert(member.memberUserId, member);
    return map;
}

std::optional<QJsonObject> groupNoticeDataOf(const Json& notices)
{
    const QList<Json> list = notices.items();
    const auto pinned = std::ranges::find_if(list, [](const Json& notice) { return notice["isTop"].flag(); });
    const Json notice = pinned != list.end() ? *pinned : list.value(0);
    if (!notice.isObject())
        return std::nullopt;
    const QString publisher = notice["publisherNickName"].text();
    return QJsonObject{{"id", notice["id"].value()}, {"messageId", notice["id"].value()},   {"sendNickName", publisher},
                       {"senderName", publisher},    {"content", notice["content"].text()}, {"type", "text"}};
}

SessionMemoryManager& SessionMemoryManager::instance()
{
    static ProcessWide<SessionMemoryManager> one;
    return one.get();
}

std::optional<QList<MessageEntity>> SessionMemoryManager::getMessagesSync(const QString& sessionId)
{
    return copyOf(m_messages.find(sessionId));
}

void SessionMemoryManager::updateMessages(const QString& sessionId, const QList<MessageEntity>& messages)
{
    m_messages.insert(sessionId, messages);
}

std::optional<GroupMemberMap> SessionMemoryManager::getGroupMembersSync(const QString& groupId)
{
    return copyOf(m_groupMembers.find(groupId));
}

void SessionMemoryManager::updateGroupMembers(const QString& groupId, const GroupMemberMap& members)
{
    m_groupMembers.insert(groupId, members);
    for (auto member = members.begin(); member != members.end(); ++member)
        putGlobalUser(member.key(), member->headImage, member->showNickName);
}

void SessionMemoryManager::updateSessionHeader(const QString& sessionId, const SessionHeader& values)
{
    if (!sessionId.isEmpty())
        m_sessionHeaders[sessionId].merge(values);
}

void SessionMemoryManager::putGlobalUser(const QString& userId, const QString& headImage, const QString& showNickName)
{
    if (GlobalUser* known = m_globalUsers.find(userId)) {
        take(known->headImage, headImage);
        take(known->showNickName, showNickName);
    } else if (!userId.isEmpty() && !(headImage.isEmpty() && showNickName.isEmpty())) {
        m_globalUsers.insert(userId, {headImage, showNickName});
    }
}

QString SessionMemoryManager::getGlobalUserAvatar(const QString& userId)
{
    const GlobalUser* user = m_globalUsers.find(userId);
    return user ? user->headImage : QString();
}

QString SessionMemoryManager::getGlobalUserName(const QString& userId)
{
    const GlobalUser* user = m_globalUsers.find(userId);
    return user ? user->showNickName : QString();
}

Task<> SessionMemoryManager::prewarm(QString userId, bool force)
{
    if (userId.isEmpty() || (std::exchange(m_prewarmed, true) && !force))
        co_return;
    try {
        const auto sessions = (co_await db().read(store::getSessionsWithDetail, userId)).mid(0, warmSessions);
        QStringList avatars, withoutMessages;
        for (const auto& [session, friendRow] : sessions) {
            updateSessionHeader(session.sessionId, {session.title.value_or(QString()), session.avatar});
            avatars.append(session.avatar);
            const auto messages = co_await db().read(store::getMessagePage, userId, session.sessionId, warmMessages);
            updateMessages(session.sessionId, messages);
            if (messages.isEmpty())
                withoutMessages.append(session.sessionId);
            if (session.type == SessionType::group && session.targetId)
                co_await prewarmGroup(userId, session.sessionId, SessionIdUtil::groupIdOf(*session.targetId));
        }
        ImagePrecacheHelper::precacheAvatarList(avatars);
        debugLog("[SessionMemoryManager] Prewarmed %1 sessions (Local)", QString::number(sessions.size()));

        for (const FriendEntity& each : co_await orElse(db().read(store::getAllFriends, userId)))
            putGlobalUser(each.friendId, each.headImage, each.showNickName);
        historiesMissing.publish(userId, withoutMessages);
    } catch (const std::exception& error) {
        debugLog("[SessionMemoryManager] Prewarm error: %1", errorText(error));
    }
}

Task<> SessionMemoryManager::preloadGroupNotice(QString groupId)
{
    const QString sessionId = SessionIdUtil::ofGroup(groupId);
    if (const SessionHeader known = getSessionHeaderSync(sessionId); known.groupNoticeData && known.topMessageData)
        co_return;
    SessionHeader stored = co_await orElse(db().read(readStrips, currentUserId(), SessionIdUtil::groupIdOf(groupId)));
    // What an open chat has learnt from the server meanwhile is newer.
    stored.merge(getSessionHeaderSync(sessionId));
    updateSessionHeader(sessionId, stored);
}

Task<> SessionMemoryManager::prewarmGroup(QString userId, QString sessionId, QString groupId)
{
    const WarmGroup group = co_await db().read(readGroup, userId, groupId);
    updateSessionHeader(sessionId, group.header);
    updateGroupMembers(groupId, group.members);
}

void SessionMemoryManager::clear()
{
    m_messages.clear();
    m_groupMembers.clear();
    m_sessionHeaders.clear();
    m_globalUsers.clear();
    m_prewarmed = false;
}

int SessionRuntimeCache::messageLimit(const QString& sessionId)
{
    return copyOf(windows().find(sessionId)).value_or(50);
}

void SessionRuntimeCache::setMessageLimit(const QString& sessionId, int limit)
{
    if (!sessionId.isEmpty())
        windows().insert(sessionId, limit);
}

} // namespace ondrel
