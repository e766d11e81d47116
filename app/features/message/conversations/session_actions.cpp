#include "features/message/conversations/session_actions.h"

#include "core/common/clock.h"
#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "features/message/conversations/session_rules.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/contacts/display_names.h"
#include "services/images/image_precache_helper.h"
#include "services/message/message_order.h"
#include "services/message/session_memory_manager.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QDeadlineTimer>

namespace ondrel {

namespace {

constexpr auto preloadBudget = 300ms;
constexpr int precachedSenders = 20;

SessionHeader headerOf(const SessionWithDetail& item, const SessionLook& look, const GroupSummaryEntity* summary)
{
    SessionHeader header{.title = look.name,
                         .avatar = look.avatarUrl,
                         .avatarAccessory = look.avatarFrame,
                         .isLiang = look.isLiangInHeader,
                         .groupLevel = look.level,
                         .isGroupLiang = look.isLiangInHeader,
                         .isGroupAllMuted = summary && summary->isAllMuted,
                         .isMeMutedInGroup = false,
                         .isGroupOwner = summary && summary->ownerId == currentUserId(),
                         .isGroupManager = false,
                         .isNotInGroup = summary && summary->quit};
    if (const QString badge = vipBadgeOf(look.level); !badge.isEmpty())
        header.vipBadge = badge;
    if (const auto& peer = item.friendRow) {
        header.isOnline = peer->online;
        header.isBusy = peer->isBusy;
        header.lastOfflineTime = peer->lastOfflineTime;
    }
    return header;
}

QStringList firstSenders(const QList<MessageEntity>& messages)
{
    QStringList senders;
    for (const MessageEntity& message : messages)
        if (!message.isSelf && !message.sendId.isEmpty())
            senders.append(message.sendId);
    senders.removeDuplicates();
    return senders.mid(0, precachedSenders);
}

} // namespace

SessionActions& SessionActions::instance()
{
    static ProcessWide<SessionActions> one;
    return one.get();
}

Task<> SessionActions::togglePin(SessionEntity session)
{
    try {
        co_await MessageApiService::setSessionTop(!session.isTop, session.sessionId);
        co_await db().write(store::updateSessionTop, currentUserId(), session.sessionId, !session.isTop);
        ToastUtil::show("置顶状态已更新");
    } catch (const std::exception& error) {
        ToastUtil::show("操作失败: " + errorText(error));
    }
}

Task<> SessionActions::toggleDnd(SessionEntity session)
{
    try {
        co_await MessageApiService::setSessionDnd(!session.isDnd, session.sessionId);
        co_await db().write(store::updateSessionDnd, currentUserId(), session.sessionId, !session.isDnd);
        ToastUtil::show(session.isDnd ? "已关闭消息免打扰" : "已开启消息免打扰");
    } catch (const std::exception& error) {
        ToastUtil::show("操作失败: " + errorText(error));
    }
}

Task<> SessionActions::deleteSession(QString sessionId)
{
    try {
        co_await db().write(store::deleteSession, currentUserId(), sessionId);
        if (selectedSessionIdProvider().get() == sessionId)
            selectedSessionIdProvider().set({});
        ToastUtil::show("会话已删除");
    } catch (const std::exception& error) {
        ToastUtil::show("删除失败: " + errorText(error));
    }
}

Task<QList<MessageEntity>> SessionActions::preload(QString sessionId)
{
    auto& memory = SessionMemoryManager::instance();
    if (SessionIdUtil::isGroup(sessionId))
        memory.preloadGroupNotice(SessionIdUtil::groupIdOf(sessionId));
    const int limit = SessionRuntimeCache::messageLimit(sessionId);
    const auto page = MessageOrder::sortedNewestFirst(
        co_await orElse(db().read(store::getMessagePage, currentUserId(), sessionId, limit)));
    if (!page.isEmpty())
        memory.updateMessages(sessionId, page);
    co_return page;
}

void SessionActions::open(const SessionWithDetail& item, const GroupSummaryEntity* summary)
{
    const SessionEntity& session = item.session;
    const SessionLook look(item, summary);
    SessionMemoryManager::instance().updateSessionHeader(session.sessionId, headerOf(item, look, summary));
    debugLog("🔍 [Desktop Click Session] sessionId: %1", session.sessionId);
    selectedSessionIdProvider().set(session.sessionId);
    if (!ResponsiveUtil::isDesktop())
        routerProvider().push(look.isSystem ? Path("/chat_system") : Path("/chat").with("id", session.sessionId));
    if (look.isGroup)
        seedOwnRole(session);
    if (!look.isSystem)
        precacheAvatars(session);
}

Task<> SessionActions::seedOwnRole(SessionEntity session)
{
    const QString ownId = currentUserId();
    if (const auto own = co_await orElse(db().read(store::getGroupMember, ownId, groupIdOfSession(session), ownId)))
        SessionMemoryManager::instance().updateSessionHeader(
            session.sessionId, {.isMeMutedInGroup = own->isMuted, .isGroupManager = own->isManager});
}

Task<> SessionActions::precacheAvatars(SessionEntity session)
{
    // Past the budget the chat is on screen and loads what it shows by itself.
    const QDeadlineTimer budget(preloadBudget);
    const QStringList senders = firstSenders(co_await preload(session.sessionId));
    QStringList urls{session.avatar};
    if (SessionIdUtil::isGroup(session.sessionId) && !budget.hasExpired()) {
        const QString groupId = SessionIdUtil::groupIdOf(session.sessionId);
        const auto members = co_await orElse(db().read(store::getGroupMembersByIds, currentUserId(), groupId, senders));
        for (const GroupMemberEntity& member : members)
            urls.append(member.headImage);
    }
    if (!budget.hasExpired())
        ImagePrecacheHelper::precacheAvatarListAsync(urls);
}

} // namespace ondrel
