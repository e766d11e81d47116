#include "services/people/group_directory.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "services/people/people_rows.h"

namespace ondrel {

using Clock = std::chrono::steady_clock;

struct GroupDirectory::Entry {
    explicit Entry(Group start) : state(std::move(start)) {}

    QObject life;
    State<Group> state;
    int watchers = 0;
    std::optional<GroupSummaryEntity> summary;
    std::optional<GroupMemberEntity> me;
};

GroupDirectory& GroupDirectory::instance()
{
    static ProcessWide<GroupDirectory> one;
    return one.get();
}

void GroupDirectory::resetForAccount()
{
    m_watched.clear();
    m_known.clear();
    m_fetchedAt.clear();
    m_requests.clear();
    m_account.clear();
}

Group GroupDirectory::peek(const QString& groupId) const
{
    if (const Group* known = m_known.find(groupId))
        return *known;
    return Group{.groupId = groupId};
}

void GroupDirectory::learn(const Group& group)
{
    if (!group.groupId.isEmpty())
        publish(group.groupId, group);
}

void GroupDirectory::publish(const QString& groupId, const Group& group)
{
    m_known.insert(groupId, group);
    if (const auto found = m_watched.find(groupId); found != m_watched.end())
        found->second->state.set(group);
}

void GroupDirectory::watch(const QObject* owner, const QString& groupId, std::function<void(const Group&)> handler)
{
    // Set again after each change of account, when memory was emptied.
    if (m_account.isEmpty())
        m_account = currentUserId();
    auto& entry = m_watched[groupId];
    if (!entry)
        entry = std::make_unique<Entry>(peek(groupId));
    entry->state.watch(owner, std::move(handler));
    if (entry->watchers++ == 0)
        startWatching(*entry);
    QObject::connect(owner, &QObject::destroyed, this, [this, groupId] { stopWatchingIfUnwatched(groupId); });
    const auto fetched = m_fetchedAt.find(groupId);
    if (fetched == m_fetchedAt.end() || Clock::now() - *fetched > freshFor)
        refresh(groupId);
}

void GroupDirectory::startWatching(Entry& entry)
{
    const QString groupId = entry.state->groupId;
    const auto show = [this, &entry, groupId] {
        if (entry.summary)
            publish(groupId, groupOf(*entry.summary, entry.me, m_account));
        else if (entry.me)
            learn([&] {
                Group group = peek(groupId);
                group.role = group.ownerId == m_account ? GroupRole::owner
                             : entry.me->isManager      ? GroupRole::manager
                                                        : GroupRole::member;
                group.isMeMuted = entry.me->isMuted;
                return group;
            }());
    };
    store::watchGroupSummary(&entry.life, m_account, groupId,
                             [&entry, show](const std::optional<GroupSummaryEntity>& summary) {
                                 if (summary) {
                                     entry.summary = summary;
                                     show();
                                 }
                             });
    store::watchGroupMember(&entry.life, m_account, groupId, m_account,
                            [&entry, show](const std::optional<GroupMemberEntity>& me) {
                                if (me) {
                                    entry.me = me;
                                    show();
                                }
                            });
}

void GroupDirectory::stopWatchingIfUnwatched(const QString& groupId)
{
    const auto found = m_watched.find(groupId);
    if (found != m_watched.end() && --found->second->watchers <= 0)
        m_watched.erase(found);
}

Task<Json> GroupDirectory::refresh(QString groupId, bool changed)
{
    if (groupId.isEmpty())
        co_return Json();
    auto request = m_requests.find(groupId);
    if (request == m_requests.end() || !request->isRunning() || changed)
        request = m_requests.insert(groupId, fetch(groupId));
    const Task<Json> shared = *request;
    co_return co_await shared;
}

Task<Json> GroupDirectory::fetch(QString groupId)
{
    const QString owner = m_account.isEmpty() ? currentUserId() : m_account;
    try {
        // A refresh in the background: a failure that matters reaches the screens through the store.
        const Json info = co_await GroupApiService::getGroupInfo(groupId, false);
        m_fetchedAt.insert(groupId, Clock::now());
        if (!info.isObject())
            co_return Json();
        co_await succeeds(db().write(store::saveGroupInfo, owner, groupId, info));
        if (info["quit"].flag() || info["isQuit"].isTrue())
            markQuit(groupId);
        answered.publish(groupId, info);
        co_return info;
    } catch (const std::exception& error) {
        m_fetchedAt.insert(groupId, Clock::now());
        noteError(groupId, errorText(error));
    }
    co_return Json();
}

void GroupDirectory::noteError(const QString& groupId, const QString& error)
{
    if (error.contains(u"不在") || error.contains(u"群聊"))
        markQuit(groupId);
}

void GroupDirectory::markQuit(const QString& groupId)
{
    Group group = peek(groupId);
    group.quit = true;
    publish(groupId, group);
    succeeds(db().write(store::markGroupAsQuit, m_account.isEmpty() ? currentUserId() : m_account, groupId));
}

} // namespace ondrel
