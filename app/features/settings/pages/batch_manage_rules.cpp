/*
 * Builds the rows of the three lists and the keys by which they are ticked. Friends and groups use
 * their plain ids, while sessionKeyOf marks group conversations so that dndTargetsOf can later
 * sort a mixed selection without the entities.
 */
#include "features/settings/pages/batch_manage_rules.h"

#include "core/common/session_id_util.h"
#include "core/network/app_env.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

// Writing and stripping the mark both go through here, so the two can't disagree.
QString groupMark()
{
    return QStringLiteral("G_");
}

} // namespace

QString sessionKeyOf(const SessionEntity& session)
{
    const QString target = firstFilled({session.targetId.value_or(QString()), session.sessionId});
    // A type of 2 is treated as a group, here and in sessionRow. A bare group id of 42 becomes
    // "G_42".
    return session.type == 2 ? groupMark() + SessionIdUtil::bareGroupId(target) : target;
}

DndTargets dndTargetsOf(const QStringList& sessionKeys)
{
    DndTargets targets;
    for (const QString& key : sessionKeys) {
        // The keys "17" and "G_42" give friendIds "17" and groupIds "42".
        if (key.startsWith(groupMark()))
            targets.groupIds.append(key.mid(groupMark().size()));
        else
            targets.friendIds.append(key);
    }
    return targets;
}

BulkRow sessionRow(const SessionEntity& session)
{
    const ContactTile tile{.avatar = firstFilled({session.headImage.value_or(QString()), session.avatar}),
                           .isGroup = session.type == 2,
                           .name = firstFilled({session.title.value_or(QString()), session.name}),
                           .divider = true};
    return {sessionKeyOf(session), tile};
}

BulkRow friendRow(const FriendEntity& row)
{
    ContactTile tile = ContactTile::of(profileOf(row));
    tile.avatar = firstFilled({tile.avatar, AppEnv::cartoonAvatarUrl(row.friendId)});
    tile.divider = true;
    // The key is the unmarked id, since the page sends it on as it is.
    return {row.friendId, tile};
}

BulkRow groupRow(const GroupSummaryEntity& row)
{
    ContactTile tile = ContactTile::of(groupOf(row));
    tile.avatar = firstFilled({tile.avatar, AppEnv::cartoonAvatarUrl(row.groupId)});
    tile.divider = true;
    return {row.groupId, tile};
}

} // namespace ondrel
