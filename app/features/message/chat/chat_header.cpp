#include "features/message/chat/chat_header.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/common/time_util.h"
#include "core/database/app_database.h"
#include "core/database/cache_store.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "core/database/session_store.h"
#include "core/database/user_store.h"
#include "services/account/account_providers.h"
#include "services/account/vip_status.h"
#include "services/api/contacts_api_service.h"
#include "services/api/group_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/display_names.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/session_memory_manager.h"
#include "services/sync/sync_changes.h"

namespace ondrel {

namespace {

/// The service's own accounts, by user id.
const QHash<QString, QString> officialTitles{
    {"1", "官方客服"}, {"2", "Ondrel团队"}, {"3", "翎群聊"}, {"4", "Ondrel助手"}, {"5", "Ondrel小管家"}};

void take(QString& own, const QString& other)
{
    if (!other.isEmpty())
        own = other;
}

std::optional<QString> offlineText(const QString& time)
{
    return time.isEmpty() || time == u"null" ? std::nullopt : std::optional(TimeUtil::formatFriendlyTime(time));
}

void takeNames(ChatHeader& header, const SessionEntity& session)
{
    take(header.chatTitle, firstFilled({session.title.value_or(QString()), session.name}));
    take(header.avatar, session.headImage.value_or(session.avatar));
}

QString vipBadgeIn(const Json& profile)
{
    const int level = int(profile.first("memberLevel", "vipStatus").integer());
    const QString name = profile["memberLevelName"].text();
    if (level == 3 || name.contains(u"至尊"))
        return vipBadgeOf(3);
    if (level == 2 || name.contains(u"SVIP"))
        return vipBadgeOf(2);
    return vipBadgeOf(level == 1 || name.contains(u"VIP") || profile["vipExpireTime"].isPresent());
}

void savePeer(Db& db, const QString& owner, const QString& peerId, QJsonObject profile, const QString& name,
              const QString& avatar)
{
    // The row's presence follows the pushed frames.
    profile.remove("online");
    profile.remove("isBusy");
    if (!Json(profile).first("friendId", "id", "userId").isPresent())
        profile["id"] = peerId;
    store::saveFriendFromJson(db, owner, profile);
    if (!name.isEmpty() || !avatar.isEmpty())
        store::updateP2pSessionInfo(db, owner, peerId, name, avatar);
}

} // namespace

QString ChatHeader::mutedReason() const
{
    if (!isGroup)
        return isBanned ? "该用户已被封禁" : userStatus == 1 ? "该用户已注销" : "";
    if (isNotInGroup)
        return "你已被移除当前群聊";
    if (isMeMutedInGroup)
        return "您已被群管理员禁言";
    return forbids(isGroupAllMuted) ? "全员禁言中，只有群主和管理员发言" : "";
}

ChatHeaderData::ChatHeaderData(const QString& sessionId, QObject* parent)
    : QObject(parent),
      m_sessionId(sessionId),
      m_owner(currentUserId()),
      m_targetId(SessionIdUtil::groupIdOf(SessionIdUtil::peerIdOf(sessionId, m_owner)))
{
    initSessionHeaderFromCache();
    listen(this, [this] { updateSessionHeaderCache(); });
    GroupTopMessageNotifier::instance().listen(
        this, [this](const QString& groupId, const std::optional<QJsonObject>& top) {
            if (!get().isGroup || groupId != m_targetId)
                return;
            update([&](ChatHeader& header) { header.topMessage = top.value_or(QJsonObject()); });
            succeeds(db().write(store::saveGeneralCache, m_owner, CacheKey::topMessage(groupId),
                                top ? Json(*top).encode() : QString("")));
        });
}

void ChatHeaderData::initSessionHeaderFromCache()
{
    auto& memory = SessionMemoryManager::instance();
    const SessionHeader cached = memory.getSessionHeaderSync(m_sessionId);
    ChatHeader header{.isGroup = SessionIdUtil::isGroup(m_sessionId),
                      .chatTitle = cached.title,
                      .avatar = cached.avatar,
                      .avatarAccessory = cached.avatarAccessory,
                      .isOnline = cached.isOnline == true,
                      .isBusy = cached.isBusy == true,
                      .isLiang = cached.isLiang == true,
                      .vipBadge = cached.vipBadge.value_or(QString()),
                      .groupLevel = cached.groupLevel.value_or(0),
                      .isGroupLiang = cached.isGroupLiang == true,
                      .groupOwnerId = cached.groupOwnerId,
                      .isGroupOwner = cached.isGroupOwner == true,
                      .isGroupManager = cached.isGroupManager == true,
                      .isGroupAllMuted = cached.isGroupAllMuted == true,
                      .isMeMutedInGroup = cached.isMeMutedInGroup == true,
                      .isNotInGroup = cached.isNotInGroup == true,
                      .topMessage = cached.topMessageData.value_or(QJsonObject()),
                      .groupNotice = cached.groupNoticeData.value_or(QJsonObject())};
    if (!header.isGroup) {
        const QString preset = m_targetId == u"1" || m_targetId == u"2" ? officialTitles[m_targetId] : QString();
        header.chatTitle = firstFilled({cached.title, preset, memory.getGlobalUserName(m_targetId)});
        header.avatar = firstFilled({cached.avatar, memory.getGlobalUserAvatar(m_targetId)});
        header.lastOfflineText = offlineText(cached.lastOfflineTime.value_or(QString()));
    }
    set(header);
}

void ChatHeaderData::updateSessionHeaderCache() const
{
    const ChatHeader& header = get();
    auto& memory = SessionMemoryManager::instance();
    // An empty strip is recorded only as the end of one that was shown; until then the store may still have one.
    const SessionHeader before = memory.getSessionHeaderSync(m_sessionId);
    const auto strip = [](const QJsonObject& now, const std::optional<QJsonObject>& known) {
        return known || !now.isEmpty() ? std::optional(now) : std::nullopt;
    };
    memory.updateSessionHeader(m_sessionId, {.title = header.chatTitle,
                                             .avatar = header.avatar,
                                             .avatarAccessory = header.avatarAccessory,
                                             .isOnline = header.isOnline,
                                             .isBusy = header.isBusy,
                                             .isLiang = header.isLiang,
                                             .vipBadge = header.vipBadge,
                                             .groupLevel = header.groupLevel,
                                             .isGroupLiang = header.isGroupLiang,
                                             .isGroupAllMuted = header.isGroupAllMuted,
                                             .isMeMutedInGroup = header.isMeMutedInGroup,
                                             .isGroupOwner = header.isGroupOwner,
                                             .isGroupManager = header.isGroupManager,
                                             .isNotInGroup = header.isNotInGroup,
                                             .groupOwnerId = header.groupOwnerId,
                                             .groupNoticeData = strip(header.groupNotice, before.groupNoticeData),
                                             .topMessageData = strip(header.topMessage, before.topMessageData)});
}

Task<> ChatHeaderData::loadSessionData()
{
    const auto session = co_await orElse(db().read(store::getSession, m_owner, m_sessionId));
    co_await succeeds(get().isGroup ? loadGroup(session) : loadPeer(session));
    if (get().chatTitle.isEmpty())
        update([this](ChatHeader& header) {
            header.chatTitle = officialTitles.value(header.isGroup ? "3" : m_targetId, "用户聊天");
        });
}

Task<> ChatHeaderData::loadPeer(std::optional<SessionEntity> session)
{
    const auto row = co_await db().read(store::getFriend, m_owner, m_targetId);
    const auto user = co_await db().read(store::getUser, m_targetId);
    if (row)
        showFriend(*row);
    else
        update([&](ChatHeader& header) {
            if (user)
                takeNames(header, {.name = user->nickname, .avatar = user->avatar});
            if (session)
                takeNames(header, *session);
            if (session && m_targetId == u"1") {
                header.isOnline = session->online;
                header.isBusy = session->isBusy;
            }
        });
    if (!m_peerLookup.isRunning() && !m_targetId.contains(u'_'))
        m_peerLookup = fetchTargetUserInfo();
    if (std::exchange(m_watching, true))
        co_return;
    // Only changes count: the stored row may know less of the peer's presence than the lookup does.
    store::watchFriend(this, m_owner, m_targetId, [this, shown = row](const std::optional<FriendEntity>& now) mutable {
        if (std::exchange(shown, now) != now && now && !m_peerLookup.isRunning())
            showFriend(*now);
    });
}

void ChatHeaderData::showFriend(const FriendEntity& row)
{
    SessionMemoryManager::instance().updateSessionHeader(m_sessionId, {.lastOfflineTime = row.lastOfflineTime});
    update([&](ChatHeader& header) {
        take(header.chatTitle, displayName(row));
        take(header.avatar, row.headImage);
        header.isOnline = row.online;
        header.isBusy = row.isBusy;
        header.isLiang = checkIsLiang(QJsonValue(row.isBfType));
        header.vipBadge = vipBadgeOf(row.vipStatus);
        if (const auto text = offlineText(row.lastOfflineTime.value_or(QString())))
            header.lastOfflineText = text;
    });
}

Task<> ChatHeaderData::fetchTargetUserInfo()
{
    Json answer = co_await orElse(ContactsApiService::findFriend(m_targetId));
    if (!answer.isObject())
        answer = co_await orElse(AuthApiService::findUserById(m_targetId, false));
    const auto row = co_await orElse(db().read(store::getFriend, m_owner, m_targetId));
    if (!answer.isObject()) {
        if (row)
            showFriend(*row);
        co_return;
    }

    QJsonObject object = unwrappedProfile(answer).object();
    if (row && row->remarkNickName && !object.contains("remarkNickName"))
        object["remarkNickName"] = *row->remarkNickName;
    const Json profile = object;
    const QString name = firstFilled({profile["remarkNickName"].text(), profile["showNickName"].text(),
                                      profile.first("nickName", "nickname", "userName").text()});
    const QString avatar = profile.first("headImage", "avatar").text();
    const QString accessory =
        profile.first("avatarAccessory", "headImageAccessory", "accessory", "avatarFrame", "pendant", "pendantUrl")
            .text();
    if (!accessory.isEmpty())
        UserAvatarFrameHelper::setAccessory(m_targetId, accessory);
    SessionMemoryManager::instance().updateSessionHeader(m_sessionId,
                                                         {.lastOfflineTime = profile["lastOfflineTime"].text()});
    update([&](ChatHeader& header) {
        const bool isService = m_targetId == u"1";
        header.isOnline = profile["online"].flag(row ? row->online : isService && header.isOnline);
        header.isBusy = profile["isBusy"].flag(row ? row->isBusy : isService && header.isBusy);
        header.lastOfflineText = offlineText(profile["lastOfflineTime"].text());
        header.isLiang = checkIsLiang(profile["isBfType"]);
        header.vipBadge = vipBadgeIn(profile);
        header.isBanned = profile["isBanned"].flag();
        header.userStatus = int(profile["status"].integer());
        take(header.avatarAccessory, accessory);
        take(header.avatar, avatar);
        take(header.chatTitle, name);
    });
    co_await succeeds(db().write(savePeer, m_owner, m_targetId, object, name, avatar));
}

Task<> ChatHeaderData::loadGroup(std::optional<SessionEntity> session)
{
    auto& memory = SessionMemoryManager::instance();
    co_await memory.preloadGroupNotice(m_targetId);
    if (!std::exchange(m_watching, true)) {
        const SessionHeader stored = memory.getSessionHeaderSync(m_sessionId);
        const SessionEntity row = session.value_or(SessionEntity());
        update([&](ChatHeader& header) {
            takeNames(header, row);
            header.isGroupLiang |= checkIsLiang(QJsonValue(row.isBfType));
            header.groupLevel = std::max(header.groupLevel, row.memberLevel);
            header.topMessage = stored.topMessageData.value_or(QJsonObject());
            header.groupNotice = stored.groupNoticeData.value_or(QJsonObject());
        });
        watchGroup(row);
    }
    fetchGroupInfo();
    loadGroupNotice();
}

void ChatHeaderData::watchGroup(const SessionEntity& session)
{
    store::watchGroupSummary(
        this, m_owner, m_targetId, [this, session](const std::optional<GroupSummaryEntity>& group) {
            if (!group)
                return;
            update([&](ChatHeader& header) {
                take(header.chatTitle, displayName(*group));
                take(header.avatar, group->headImage);
                header.groupLevel = group->groupLevel > 0 ? group->groupLevel : session.memberLevel;
                header.isGroupLiang = group->isBfType == 1 || checkIsLiang(QJsonValue(session.isBfType));
                header.groupOwnerId = group->ownerId;
                header.isGroupOwner = group->ownerId == m_owner;
                header.isGroupAllMuted = group->isAllMuted;
                header.isNotInGroup = group->quit;
                header.isAllowShareCard = group->isAllowShareCard;
                header.isForbidForward = group->isForbidForward;
                header.isForbidSave = group->isForbidSave;
                header.isForbidCollect = group->isForbidCollect;
            });
        });
    store::watchGroupMember(this, m_owner, m_targetId, m_owner, [this](const std::optional<GroupMemberEntity>& me) {
        if (!me)
            return;
        update([&](ChatHeader& header) {
            header.isGroupManager = me->isManager;
            header.isMeMutedInGroup = me->isMuted;
        });
    });
}

Task<> ChatHeaderData::fetchGroupInfo()
{
    try {
        const Json info = co_await GroupApiService::getGroupInfo(m_targetId);
        if (!info.isObject())
            co_return;
        const bool hasQuit = info["quit"].flag() || info["isQuit"].isTrue();
        update([&](ChatHeader& header) {
            header.isNotInGroup = hasQuit;
            header.topMessage = info["topMessage"].object();
            header.isGroupLiang |= info["isBfType"].integer() == 1;
            if (const int level = int(info.first("groupLevel", "level", "vipStatus").integer()); level > 0)
                header.groupLevel = level;
        });
        succeeds(db().write(sync::saveGroupInfo, m_owner, m_targetId, info));
        if (hasQuit)
            markGroupAsQuit();
    } catch (const std::exception& error) {
        noteGroupError(errorText(error));
    }
}

Task<> ChatHeaderData::loadGroupNotice()
{
    const auto show = [this](const std::optional<QJsonObject>& notice) {
        update([&](ChatHeader& header) { header.groupNotice = notice.value_or(QJsonObject()); });
    };
    try {
        const Json notices = co_await GroupApiService::getNoticeList(m_targetId);
        succeeds(db().write(store::saveGroupNoticeCache, m_owner, m_targetId, notices.encode()));
        co_return show(groupNoticeDataOf(notices));
    } catch (const std::exception& error) {
        debugLog("[loadGroupNotice] Error fetching notice list: %1", errorText(error));
    }
    const Json info = co_await orElse(GroupApiService::getGroupInfo(m_targetId));
    const QJsonObject notice{{"id", "notice_0"}, {"content", info["notice"].text()}};
    if (info.isObject())
        show(info["notice"].text().isEmpty() ? std::nullopt : groupNoticeDataOf(QJsonArray{notice}));
}

void ChatHeaderData::noteGroupError(const QString& error)
{
    if (error.contains(u"不在") || error.contains(u"群聊"))
        markGroupAsQuit();
}

void ChatHeaderData::markGroupAsQuit()
{
    update([](ChatHeader& header) { header.isNotInGroup = true; });
    succeeds(db().write(store::markGroupAsQuit, m_owner, m_targetId));
}

} // namespace ondrel
