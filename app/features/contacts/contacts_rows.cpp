/*
 * Turns friend, blacklist and group entities into the sections and rows of the two contacts tabs,
 * without touching a widget. The two section builders make a tile for each entity they keep, wrap
 * it in a keyed row and then fill in the header counts from the rows. The result goes through
 * `flatten`, which lays the sections out as one list and leaves out the rows of folded ones. The
 * functions keep no state between calls, so a change in the sources is shown by building the
 * sections again.
 */
#include "features/contacts/contacts_rows.h"

#include "core/network/app_env.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

// Shown as the total in the header only. Nothing cuts the list at it, so five created groups would
// give a count of 5 beside a total of 4.
constexpr int createdGroupsLimit = 4;

// Only a picture that starts with "http" is used as it is. An empty value or a relative path gives
// the cartoon drawn for the seed.
QString avatarOr(const QString& picture, const QString& seed, AppEnv::CartoonStyle style)
{
    return picture.startsWith(u"http") ? picture : AppEnv::cartoonAvatarUrl(seed, style);
}

// The section is part of the key so that one person can stand in two sections: friend 42 becomes
// "special:42" and "group:7:42". `groupSections` uses this for groups too and changes the kind
// afterwards.
ContactsRow personRow(const QString& section, const QString& id, ContactTile tile)
{
    return {.kind = ContactsRow::Kind::Person,
            .key = section + ':' + id,
            .section = section,
            .tile = std::move(tile),
            .id = id};
}

ContactsSection section(const QString& key, const QString& title, std::optional<int> total = std::nullopt)
{
    return {.key = key, .header = {.title = title, .total = total}};
}

} // namespace

ContactTile friendTile(const FriendEntity& row)
{
    const Profile person = profileOf(row);
    ContactTile tile = ContactTile::of(person);
    tile.avatar = avatarOr(row.headImage, row.friendId, AppEnv::CartoonStyle::Person);
    tile.presence = OnlineStatus{.isOnline = row.online, .isBusy = row.isBusy};
    tile.detail = presenceLine(row.online, row.isBusy, false, "ID: " + person.shownNumber());
    return tile;
}

ContactTile blockedTile(const BlacklistEntity& row)
{
    const Profile person = profileOf(row);
    ContactTile tile = ContactTile::of(person);
    tile.avatar = avatarOr(row.headImageThumb, row.targetUserId, AppEnv::CartoonStyle::Person);
    tile.presence = OnlineStatus{};
    tile.detail = presenceLine(false, false, true, "ID: " + person.shownNumber());
    return tile;
}

ContactTile groupTile(const GroupSummaryEntity& row)
{
    const Group group = groupOf(row);
    ContactTile tile = ContactTile::of(group);
    tile.avatar = avatarOr(tile.avatar, row.groupId, AppEnv::CartoonStyle::Group);
    // A mark of "0" counts as no mark, so "group_123" is then shown as "ID: 123". The id is copied
    // first because `remove` edits the string in place.
    const QString mark = group.beautifulMark == u"0" ? QString() : group.beautifulMark;
    tile.detail = {{"ID: " + firstFilled({mark, QString(row.groupId).remove(QString("group_"))})}};
    return tile;
}

QList<ContactsSection> friendSections(const FriendSources& sources)
{
    QSet<QString> blocked;
    for (const BlacklistEntity& entry : sources.blacklist)
        blocked.insert(entry.targetUserId);
    // Maps a group id to its position in `groups`, which is filled in the same order below. The
    // positions match as long as each id occurs once in the source list.
    QHash<qint64, qsizetype> groupIndex;
    for (const FriendGroupEntity& group : sources.friendGroups)
        groupIndex.insert(group.groupId, groupIndex.size());

    ContactsSection special = section("special", "特别关心");
    QList<ContactsSection> groups;
    for (const FriendGroupEntity& group : sources.friendGroups) {
        groups.append(section("group:" + QString::number(group.groupId), group.groupName));
        groups.last().friendGroupId = group.groupId;
    }
    const auto limit = sources.profile.first("friendLimit", "friendCountLimit").optInteger();
    ContactsSection mine = section("mine", "我的好友", limit ? std::optional(int(*limit)) : std::nullopt);

    for (const FriendEntity& row : sources.friends) {
        // Tested before any section is filled, so a blocked friend appears under the blacklist
        // alone, and the owner never appears among the friends.
        if (row.friendId == sources.owner || row.deleted || blocked.contains(row.friendId))
            continue;
        // A tile for each friend, however many sections show it.
        const ContactTile tile = friendTile(row);
        if (row.isSpecialCare)
            special.rows.append(personRow(special.key, row.friendId, tile));
        // Special care does not end the placing: such a friend is also listed in its group, but
        // not under `mine`. An id without a known group is treated like no group, so that friend
        // still lands in `mine` instead of vanishing.
        const qint64 groupId = row.groupId.value_or(0);
        if (groupId != 0 && groupIndex.contains(groupId)) {
            ContactsSection& group = groups[groupIndex.value(groupId)];
            group.rows.append(personRow(group.key, row.friendId, tile));
        } else if (!row.isSpecialCare) {
            mine.rows.append(personRow(mine.key, row.friendId, tile));
        }
    }
    special.header.count = int(special.rows.size());
    for (ContactsSection& group : groups)
        group.header.count = int(group.rows.size());
    const int shown = int(mine.rows.size());
    // The loaded window may hold less than the store. With 30 rows here and a default count of 45,
    // the header says 45, and 30 < 45 asks for the load-more row.
    mine.header.count = std::max(shown, sources.defaultCount);
    // Friends in groups or under special care may lie beyond the window too.
    mine.loadsMore = shown < mine.header.count || sources.storedCount > sources.friends.size();

    ContactsSection blacklist = section("blacklist", "黑名单");
    for (const BlacklistEntity& entry : sources.blacklist)
        blacklist.rows.append(personRow(blacklist.key, entry.targetUserId, blockedTile(entry)));
    blacklist.header.count = int(blacklist.rows.size());

    return QList{special} + groups + QList{mine, blacklist};
}

QList<ContactsSection> groupSections(const QList<GroupSummaryEntity>& groups, const QString& owner)
{
    ContactsSection created = section("created", "我创建的群", createdGroupsLimit);
    ContactsSection joined = section("joined", "我加入的群");
    for (const GroupSummaryEntity& group : groups) {
        if (group.quit)
            continue;
        // While the owner is unknown, each group goes under `joined`. Without the empty check, a
        // group with an empty owner id would match an empty owner and count as created.
        ContactsSection& into = !owner.isEmpty() && group.ownerId == owner ? created : joined;
        ContactsRow row = personRow(into.key, group.groupId, groupTile(group));
        row.kind = ContactsRow::Kind::Group;
        into.rows.append(std::move(row));
    }
    // No groups means no sections, and so no headers either. With at least one group, both headers
    // are returned, even if one section is empty.
    if (created.rows.isEmpty() && joined.rows.isEmpty())
        return {};
    created.header.count = int(created.rows.size());
    joined.header.count = int(joined.rows.size());
    return {created, joined};
}

QList<ContactsRow> flatten(const QList<ContactsSection>& sections, const QSet<QString>& closed)
{
    QList<ContactsRow> rows;
    for (const ContactsSection& each : sections) {
        const bool open = !closed.contains(each.key);
        ContactsRow header{
            .key = each.key, .section = each.key, .header = each.header, .friendGroupId = each.friendGroupId};
        // Set on the row's copy of the header, so the same sections can be flattened again with
        // another `closed` set.
        header.header.expanded = open;
        rows.append(std::move(header));
        // Folding a section hides its load-more row along with its people.
        if (!open)
            continue;
        rows += each.rows;
        if (each.loadsMore)
            rows.append({.kind = ContactsRow::Kind::LoadMore, .key = each.key + ":more", .section = each.key});
    }
    return rows;
}

QString selectionIdOf(const ContactsRow& row)
{
    return row.kind == ContactsRow::Kind::Group ? "group_" + row.id : row.id;
}

// Each kind other than a group takes the user route, so this suits person and group rows only: the
// header and load-more rows from `flatten` carry no id.
QString paneRouteOf(const ContactsRow& row)
{
    return (row.kind == ContactsRow::Kind::Group ? "group_info:" : "user_profile:") + row.id;
}

} // namespace ondrel
