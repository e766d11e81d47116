/*
 * Fills the ChatHeader of one session and keeps it current, from the people directory for a
 * private chat and from the group directory for a group. The directories' watchers call showPeer
 * or showGroup, which rewrite the fields they cover. loadSessionData later reads the stored
 * session, whose name, avatar and level fill gaps the directory leaves. A group's two strips start
 * from SessionMemoryManager, and changes to the header write them back there.
 */
#include "features/message/chat/chat_header.h"

#include "core/common/log.h"
#include "core/common/session_id_util.h"
#include "core/common/time_util.h"
#include "core/database/app_database.h"
#include "core/database/session_store.h"
#include "core/people/group.h"
#include "core/people/profile.h"
#include "services/account/account_providers.h"
#include "services/account/vip_status.h"
#include "services/api/contacts_api_service.h"
#include "services/api/group_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/message/group_top_message_notifier.h"
#include "services/message/session_memory_manager.h"
#include "services/people/group_directory.h"
#include "services/people/people_directory.h"

namespace ondrel {

namespace {

// No time stays no text, which lets showPeer tell "unknown" from a value.
std::optional<QString> offlineText(const std::optional<QString>& time)
{
    return time ? std::optional(TimeUtil::formatFriendlyTime(*time)) : std::nullopt;
}

QString nameOf(const std::optional<SessionEntity>& session)
{
    return session ? firstFilled({session->title.value_or(QString()), session->name}) : QString();
}

QString avatarOf(const std::optional<SessionEntity>& session)
{
    return session ? session->headImage.value_or(session->avatar) : QString();
}

} // namespace

// The first reason that applies wins, so someone removed from a group that is also muted reads of
// the removal. An empty result means that none of these reasons applies.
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
      State<ChatHeader>({.isGroup = SessionIdUtil::isGroup(sessionId)}),
      m_sessionId(sessionId),
      m_owner(currentUserId()),
      m_targetId(SessionIdUtil::groupIdOf(SessionIdUtil::peerIdOf(sessionId, m_owner)))
{
    // The remembered strips go in before rememberStrips starts to listen, so filling them in here
    // is not taken for a change to store.
    showStrips();
    watchTarget();
    listen(this, [this] { rememberStrips(); });
    GroupTopMessageNotifier::instance().listen(
        this, [this](const QString& groupId, const std::optional<QJsonObject>& top) {
            // The notifier reports on other groups too. A top message without a value becomes an
            // empty object, which is what hides the strip.
            if (!get().isGroup || groupId != m_targetId)
                return;
            update([&](ChatHeader& header) { header.topMessage = top.value_or(QJsonObject()); });
        });
}

void ChatHeaderData::watchTarget()
{
    if (!get().isGroup)
        return people().watch(this, m_targetId, [this](const Profile& peer) { showPeer(peer); });
    groups().watch(this, m_targetId, [this](const Group& group) { showGroup(group); });
    // Answers arrive for whichever group was asked about, so the id is compared first.
    groups().answered.listen(this, [this](const QString& groupId, const Json& info) {
        if (groupId == m_targetId)
            update([&](ChatHeader& header) { header.topMessage = info["topMessage"].object(); });
    });
}

void ChatHeaderData::showPeer(const Profile& peer)
{
    // The service's first account is known only by its session, which the server keeps present.
    const bool isService = m_targetId == u"1" && m_session;
    update([&](ChatHeader& header) {
        // The profile's name comes first, then the stored session's, then the official title.
        // Until loadSessionData has read the session, the middle one is empty.
        header.chatTitle = firstFilled({peer.shownName(), nameOf(m_session), officialTitle(m_targetId)});
        header.avatar = firstFilled({peer.avatar, avatarOf(m_session)});
        header.avatarAccessory = peer.avatarFrame;
        // An unknown presence counts as offline, except for the service account, which falls back
        // to its session. `isService` includes the test that m_session exists, so it guards the
        // access after it.
        header.isOnline = peer.online.value_or(isService && m_session->online);
        header.isBusy = peer.busy.value_or(isService && m_session->isBusy);
        header.isLiang = peer.isLiang;
        header.vipBadge = peer.vipBadge();
        // Written only when a time is known, so an earlier text survives a profile without one.
        if (const auto text = offlineText(peer.lastOfflineTime))
            header.lastOfflineText = text;
        header.isBanned = peer.state == AccountState::banned;
        header.userStatus = peer.state == AccountState::closed ? 1 : 0;
    });
}

void ChatHeaderData::showGroup(const Group& group)
{
    update([&](ChatHeader& header) {
        header.chatTitle = firstFilled({group.shownName(), nameOf(m_session)});
        header.avatar = firstFilled({group.avatar, avatarOf(m_session)});
        // A level above 0 from the group is taken as it is. Otherwise the session's level counts:
        // group 0 and session 2 give 2, and without a session the result is 0.
        header.groupLevel = group.level > 0 ? group.level : m_session ? m_session->memberLevel : 0;
        header.isGroupLiang = group.isLiang || (m_session && m_session->isBfType == 1);
        header.groupOwnerId = group.ownerId;
        header.isGroupOwner = group.role == GroupRole::owner;
        header.isGroupManager = group.role == GroupRole::manager;
        header.isGroupAllMuted = group.isAllMuted;
        header.isMeMutedInGroup = group.isMeMuted;
        header.isNotInGroup = group.quit;
        header.isAllowShareCard = group.isAllowShareCard;
        header.isForbidForward = group.isForbidForward;
        header.isForbidSave = group.isForbidSave;
        header.isForbidCollect = group.isForbidCollect;
    });
}

// Reads memory without waiting, and sets both strips; one that is not known there becomes empty.
void ChatHeaderData::showStrips()
{
    if (!get().isGroup)
        return;
    const GroupStrips strips = SessionMemoryManager::instance().getGroupStripsSync(m_targetId);
    update([&](ChatHeader& header) {
        header.topMessage = strips.topMessage.value_or(QJsonObject());
        header.groupNotice = strips.notice.value_or(QJsonObject());
    });
}

void ChatHeaderData::rememberStrips() const
{
    if (!get().isGroup)
        return;
    auto& memory = SessionMemoryManager::instance();
    // An empty strip is recorded only as the end of one that was shown; until then the store may still have one.
    const GroupStrips before = memory.getGroupStripsSync(m_targetId);
    // An empty object and no value differ here: the first says the strip is known to be empty, the
    // second that nothing is known. Empty now and unknown before gives no value; empty now after a
    // known strip records the empty object.
    const auto strip = [](const QJsonObject& now, const std::optional<QJsonObject>& known) {
        return known || !now.isEmpty() ? std::optional(now) : std::nullopt;
    };
    memory.updateGroupStrips(m_targetId, {.notice = strip(get().groupNotice, before.notice),
                                          .topMessage = strip(get().topMessage, before.topMessage)});
}

Task<> ChatHeaderData::loadSessionData()
{
    // Set before the first await, so a second call made while the first still reads already counts
    // as a repeat and asks the directory to refresh.
    const bool again = std::exchange(m_loaded, true);
    m_session = co_await orElse(db().read(store::getSession, m_owner, m_sessionId));
    if (get().isGroup) {
        // The watcher may have shown the group before the session was read, so it is shown once
        // more for the session's values to fill the gaps.
        showGroup(groups().peek(m_targetId));
        // Must finish before showStrips, which takes just what memory holds at that moment.
        co_await SessionMemoryManager::instance().preloadGroupNotice(m_targetId);
        showStrips();
        // Not awaited, so the title below does not wait for the notice.
        loadGroupNotice();
        if (again)
            groups().refresh(m_targetId);
    } else {
        showPeer(people().peek(m_targetId));
        if (again)
            people().refresh(m_targetId);
    }
    // The last resort, once the directory and the session have both left the title empty.
    if (get().chatTitle.isEmpty())
        update([this](ChatHeader& header) {
            header.chatTitle = firstFilled({officialTitle(header.isGroup ? "3" : m_targetId), "用户聊天"});
        });
}

Task<> ChatHeaderData::loadGroupNotice()
{
    // Two optionals are nested. Without the outer one the shown notice stays; an outer one with
    // nothing inside says there is no notice, and clears it.
    if (const auto notice = co_await SessionMemoryManager::instance().fetchGroupNotice(m_targetId))
        update([&](ChatHeader& header) { header.groupNotice = notice->value_or(QJsonObject()); });
}

// Passes the error on with this chat's group id; the header is not changed here.
void ChatHeaderData::noteGroupError(const QString& error)
{
    groups().noteError(m_targetId, error);
}

} // namespace ondrel
