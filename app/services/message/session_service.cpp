/*
 * Applies changes to a whole conversation and gathers what its chat needs before it opens. Pinning
 * and muting go to the server first and then into the database row, while deletion touches the
 * local store alone. Drafts live in a map that takes precedence over the row, and the map is
 * emptied when the account changes. The avatar preload builds on the plain preload: it takes the
 * senders from the returned page and asks for their pictures while time is left.
 */
#include "services/message/session_service.h"

#include "core/common/clock.h"
#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/images/image_precache_helper.h"
#include "services/message/message_order.h"
#include "services/message/session_memory_manager.h"

#include <QDeadlineTimer>

namespace ondrel {

namespace {

constexpr auto preloadBudget = 300ms;
constexpr int precachedSenders = 20;

// Gives the other people's ids in the order they first appear, so a page sorted newest first puts
// the latest speakers in front.
QStringList firstSenders(const QList<MessageEntity>& messages)
{
    QStringList senders;
    for (const MessageEntity& message : messages)
        if (!message.isSelf && !message.sendId.isEmpty())
            senders.append(message.sendId);
    // Duplicates go before the cut, so the limit counts people and not messages: 30 messages from
    // 3 senders give 3 ids.
    senders.removeDuplicates();
    return senders.mid(0, precachedSenders);
}

} // namespace

SessionService& SessionService::instance()
{
    static ProcessWide<SessionService> one;
    return one.get();
}

Task<> SessionService::setPinned(QString sessionId, bool pinned)
{
    // Read before the first wait, because the account may change while the server answers; the
    // write then still goes to the row of the one who asked.
    const QString owner = currentUserId();
    co_await MessageApiService::setSessionTop(pinned, sessionId);
    co_await db().write(store::updateSessionTop, owner, sessionId, pinned);
}

Task<> SessionService::setMuted(QString sessionId, bool muted)
{
    const QString owner = currentUserId();
    co_await MessageApiService::setSessionDnd(muted, sessionId);
    co_await db().write(store::updateSessionDnd, owner, sessionId, muted);
}

Task<> SessionService::deleteSession(QString sessionId)
{
    co_await db().write(store::deleteSession, currentUserId(), sessionId);
}

Task<QString> SessionService::draftOf(QString sessionId)
{
    // An entry with empty text counts too, so a draft just cleared does not come back from an
    // older row.
    if (const auto typed = m_drafts.constFind(sessionId); typed != m_drafts.cend())
        co_return *typed;
    const auto session = co_await db().read(store::getSession, currentUserId(), sessionId);
    co_return session ? session->draft.value_or(QString()) : QString();
}

void SessionService::noteDraft(const QString& sessionId, const QString& text)
{
    m_drafts[sessionId] = text;
}

Task<> SessionService::keepDraft(QString sessionId, QString text)
{
    // A chat that closes with the sign-out has nobody to keep it for.
    const QString owner = currentUserId();
    if (owner.isEmpty())
        co_return;
    // Memory comes before the write, so a page that opens while the row is being saved already
    // finds the new text.
    noteDraft(sessionId, text);
    co_await db().write(store::updateSessionDraft, owner, sessionId, text);
}

Task<QList<MessageEntity>> SessionService::preload(QString sessionId)
{
    auto& memory = SessionMemoryManager::instance();
    if (SessionIdUtil::isGroup(sessionId))
        memory.preloadGroupNotice(SessionIdUtil::groupIdOf(sessionId));
    const int limit = SessionRuntimeCache::messageLimit(sessionId);
    const auto page = MessageOrder::sortedNewestFirst(
        co_await orElse(db().read(store::getMessagePage, currentUserId(), sessionId, limit)));
    // An empty page, which a failed read gives as well, is not passed on to the memory manager.
    if (!page.isEmpty())
        memory.updateMessages(sessionId, page);
    co_return page;
}

Task<> SessionService::preloadWithAvatars(SessionEntity session)
{
    // Started before the preload, so the database time counts. It is checked between steps and
    // interrupts none: after a preload of 350 ms neither members nor avatars are asked for, while
    // one of 250 ms still starts the member query.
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
