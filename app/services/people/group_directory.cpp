/*
 * Keeps groups current from stored rows, from server answers and from error texts that tell of a
 * lost membership. The first watcher of an id starts watchStore, which builds a Group from the
 * rows and publishes it. An answer that fetch gets goes to the store, and its group fields reach
 * the watchers from there. A quit is the exception: markQuit puts it in memory as well as in the
 * store.
 */
#include "services/people/group_directory.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/group_member_store.h"
#include "core/database/group_store.h"
#include "services/api/group_api_service.h"
#include "services/people/people_rows.h"

namespace ondrel {

GroupDirectory& GroupDirectory::instance()
{
    static ProcessWide<GroupDirectory> one;
    return one.get();
}

void GroupDirectory::learn(const Group& group)
{
    if (!group.groupId.isEmpty())
        publish(group.groupId, group);
}

void GroupDirectory::watchStore(const QString& groupId, const QObject* life)
{
    // The group's row and the account's own member row make the group as the account sees it.
    struct Stored {
        std::optional<GroupSummaryEntity> summary;
        std::optional<GroupMemberEntity> me;
    };
    // Shared by both callbacks, whose first rows may come in either order. If the member row comes
    // first, the group from memory gets only a new role and mute flag; once the summary row is
    // there, the whole group is built from both.
    const auto stored = std::make_shared<Stored>();
    const auto show = [this, stored, groupId] {
        Group group = stored->summary ? groupOf(*stored->summary, stored->me, account()) : peek(groupId);
        if (!stored->summary && stored->me) {
            group.role = group.ownerId == account() ? GroupRole::owner
                         : stored->me->isManager    ? GroupRole::manager
                                                    : GroupRole::member;
            group.isMeMuted = stored->me->isMuted;
        }
        publish(groupId, group);
    };
    store::watchGroupSummary(life, account(), groupId, [stored, show](const std::optional<GroupSummaryEntity>& row) {
        // A missing row changes nothing: the last one seen stays in use.
        if (row) {
            stored->summary = row;
            show();
        }
    });
    store::watchGroupMember(life, account(), groupId, account(),
                            [stored, show](const std::optional<GroupMemberEntity>& me) {
                                if (me) {
                                    stored->me = me;
                                    show();
                                }
                            });
}

Task<Json> GroupDirectory::fetch(QString groupId)
{
    // Read before the first wait, so that the answer is saved under the account that asked.
    const QString owner = account();
    m_failures.remove(groupId);
    try {
        // A refresh in the background: a failure that matters reaches the screens through the store.
        const Json info = co_await GroupApiService::getGroupInfo(groupId, false);
        if (!info.isObject())
            co_return Json();
        co_await succeeds(db().write(store::saveGroupInfo, owner, groupId, info));
        if (info["quit"].flag() || info["isQuit"].isTrue())
            markQuit(groupId);
        answered.publish(groupId, info);
        co_return info;
    } catch (const std::exception& error) {
        m_failures.insert(groupId, errorText(error));
        noteError(groupId, errorText(error));
    }
    // This is no object, so the base class notes no fetch time and the next watch asks again.
    co_return Json();
}

QString GroupDirectory::failureOf(const QString& groupId)
{
    const QString* failure = m_failures.find(groupId);
    return failure ? *failure : QString();
}

void GroupDirectory::noteError(const QString& groupId, const QString& error)
{
    if (error.contains(u"不在") || error.contains(u"群聊"))
        markQuit(groupId);
}

void GroupDirectory::markQuit(const QString& groupId)
{
    // Starting from the known group keeps its other fields; an unknown one is published with
    // little more than its id and the flag. The write is not waited for.
    Group group = peek(groupId);
    group.quit = true;
    publish(groupId, group);
    succeeds(db().write(store::markGroupAsQuit, account(), groupId));
}

} // namespace ondrel
