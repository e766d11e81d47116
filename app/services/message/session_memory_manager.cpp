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
#include "services/api/group_api_service.h"
#include "services/images/image_precache_helper.h"
#include "services/people/group_members.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

constexpr int warmSessions = 20;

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
    GroupStrips strips;
    QList<GroupMemberEntity> members;
};

GroupStrips readStrips(Db& db, const QString& owner, const QString& groupId)
{
    const auto decoded = [](const std::optional<QString>& text) { return Json::parse(text.value_or(QString())); };
    GroupStrips strips{.notice = groupNoticeDataOf(decoded(store::getGroupNoticeCache(db, owner, groupId)))};
    if (const auto top = decoded(store::getGeneralCache(db, owner, CacheKey::topMessage(groupId))).object();
        !top.isEmpty())
        strips.topMessage = top;
    return strips;
}

WarmGroup readGroup(Db& db, const QString& owner, const QString& groupId)
{
    return {readStrips(db, owner, groupId), store::getGroupMembers(db, owner, groupId)};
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

void GroupStrips::merge(const GroupStrips& other)
{
    take(notice, other.notice);
    take(topMessage, other.topMessage);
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

void SessionMemoryManager::updateGroupStrips(const QString& groupId, const GroupStrips& values)
{
    if (!groupId.isEmpty())
        m_strips[groupId].merge(values);
}

Task<> SessionMemoryManager::prewarm(QString userId, bool force)
{
    if (userId.isEmpty() || (std::exchange(m_prewarmed, true) && !force))
        co_return;
    try {
        const auto sessions = (co_await db().read(store::getSessionsWithDetail, userId)).mid(0, warmSessions);
        QStringList avatars, withoutMessages;
        for (const auto& [session, friendRow] : sessions) {
            avatars.append(session.avatar);
            const auto messages = co_await db().read(store::getMessagePage, userId, session.sessionId, warmMessages);
            updateMessages(session.sessionId, messages);
            if (messages.isEmpty())
                withoutMessages.append(session.sessionId);
            if (session.type == SessionType::group && session.targetId)
                co_await prewarmGroup(userId, SessionIdUtil::groupIdOf(*session.targetId));
        }
        ImagePrecacheHelper::precacheAvatarList(avatars);
        debugLog("[SessionMemoryManager] Prewarmed %1 sessions (Local)", QString::number(sessions.size()));

        for (const FriendEntity& each : co_await orElse(db().read(store::getAllFriends, userId)))
            people().learn(profileOf(each));
        historiesMissing.publish(userId, withoutMessages);
        // The rows read for the warm-up were the largest burst of start-up, and the store kept up to a megabyte of the
        // pages that they came from, most of which the first screen does not read again.
        co_await succeeds(db().releaseCache());
    } catch (const std::exception& error) {
        debugLog("[SessionMemoryManager] Prewarm error: %1", errorText(error));
    }
}

Task<> SessionMemoryManager::preloadGroupNotice(QString groupId)
{
    groupId = SessionIdUtil::groupIdOf(groupId);
    if (const GroupStrips known = getGroupStripsSync(groupId); known.notice && known.topMessage)
        co_return;
    GroupStrips stored = co_await orElse(db().read(readStrips, currentUserId(), groupId));
    // What an open chat has learnt from the server meanwhile is newer.
    stored.merge(getGroupStripsSync(groupId));
    updateGroupStrips(groupId, stored);
}

Task<std::optional<std::optional<QJsonObject>>> SessionMemoryManager::fetchGroupNotice(QString groupId)
{
    try {
        const Json notices = co_await GroupApiService::getNoticeList(groupId);
        succeeds(db().write(store::saveGroupNoticeCache, currentUserId(), groupId, notices.encode()));
        co_return groupNoticeDataOf(notices);
    } catch (const std::exception& error) {
        debugLog("[loadGroupNotice] Error fetching notice list: %1", errorText(error));
    }
    const Json info = co_await orElse(GroupApiService::getGroupInfo(groupId));
    if (!info.isObject())
        co_return std::nullopt;
    const QJsonObject notice{{"id", "notice_0"}, {"content", info["notice"].text()}};
    co_return info["notice"].text().isEmpty() ? std::nullopt : groupNoticeDataOf(QJsonArray{notice});
}

Task<> SessionMemoryManager::prewarmGroup(QString userId, QString groupId)
{
    const WarmGroup group = co_await db().read(readGroup, userId, groupId);
    updateGroupStrips(groupId, group.strips);
    members().learn(groupId, group.members);
}

void SessionMemoryManager::clear()
{
    m_messages.clear();
    m_strips.clear();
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
