#include "features/message/conversations/session_actions.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "features/message/conversations/session_rules.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/images/image_precache_helper.h"
#include "services/message/message_order.h"
#include "services/message/session_memory_manager.h"
#include "services/message/session_service.h"
#include "services/people/group_directory.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"
#include "shared/navigation/responsive_util.h"
#include "shared/navigation/router.h"
#include "shared/providers/shell_providers.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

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

} // namespace

SessionActions& SessionActions::instance()
{
    static ProcessWide<SessionActions> one;
    return one.get();
}

Task<> SessionActions::togglePin(SessionEntity session)
{
    co_await ToastUtil::report(SessionService::instance().setPinned(session.sessionId, !session.isTop),
                               "置顶状态已更新", "操作失败: ");
}

Task<> SessionActions::toggleDnd(SessionEntity session)
{
    co_await ToastUtil::report(SessionService::instance().setMuted(session.sessionId, !session.isDnd),
                               session.isDnd ? "已关闭消息免打扰" : "已开启消息免打扰", "操作失败: ");
}

Task<> SessionActions::deleteSession(QString sessionId)
{
    const bool deleted =
        co_await ToastUtil::report(SessionService::instance().deleteSession(sessionId), "会话已删除", "删除失败: ");
    if (deleted && selectedSessionIdProvider().get() == sessionId)
        selectedSessionIdProvider().set({});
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
        SessionService::instance().preloadWithAvatars(session);
}

} // namespace ondrel
