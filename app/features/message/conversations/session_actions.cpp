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
#include "services/images/image_precache_helper.h"
#include "services/message/chat_page_utils.h"
#include "services/message/session_memory_manager.h"
#include "services/people/group_directory.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

#include <QDeadlineTimer>

namespace ondrel {

namespace {

constexpr auto preloadBudget = 300ms;
constexpr int precachedSenders = 20;

/// So that the chat's first frame shows what the row showed.
void seedDirectories(const SessionWithDetail& item, const SessionLook& look, const GroupSummaryEntity* summary)
{
    const QString ownId = currentUserId();
    if (look.isGroup) {
        const QString groupId = groupIdOfSession(item.session);
        if (groups().peek(groupId).name.isEmpty())
            groups().learn(summary ? groupOf(*summary, std::nullopt, ownId)
                                   : Group{.groupId = groupId,
                                           .name = firstFilled({item.session.name, item.session.title.value_or("")}),
                                           .avatar = look.avatarUrl,
                                           .level = look.level,
                                           .isLiang = look.isLiangInHeader});
        return;
    }
    const SessionEntity& session = item.session;
    Profile peer = item.friendRow ? profileOf(*item.friendRow)
                                  : Profile{.nickname = firstFilled({session.name, session.title.value_or(QString())})};
    peer.userId = SessionIdUtil::peerIdOf(item.session.sessionId, ownId);
    peer.avatar = firstFilled({look.avatarUrl, peer.avatar});
    peer.avatarFrame = look.avatarFrame;
    peer.isLiang |= look.isLiangInHeader;
    peer.vipLevel = std::max(peer.vipLevel, look.level);
    people().learn(peer);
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
    const auto page = ChatPageUtils::sortedNewestFirst(
        co_await orElse(db().read(store::getMessagePage, currentUserId(), sessionId, limit)));
    if (!page.isEmpty())
        memory.updateMessages(sessionId, page);
    co_return page;
}

void SessionActions::open(const SessionWithDetail& item, const GroupSummaryEntity* summary)
{
    const SessionEntity& session = item.session;
    const SessionLook look(item, summary);
    seedDirectories(item, look, summary);
    debugLog("🔍 [Desktop Click Session] sessionId: %1", session.sessionId);
    selectedSessionIdProvider().set(session.sessionId);
    if (!ResponsiveUtil::isDesktop())
        routerProvider().push(look.isSystem ? Path("/chat_system") : Path("/chat").with("id", session.sessionId));
    if (!look.isSystem)
        precacheAvatars(session);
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
