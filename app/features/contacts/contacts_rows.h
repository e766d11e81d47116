#pragma once

#include "core/database/entities.h"
#include "shared/widgets/folder_header.h"
#include "shared/widgets/people/contact_tile.h"

#include <QSet>

// What the two tabs of the contacts list show, without widgets: folding sections of people and groups.

namespace ondrel {

/// One row of the contacts lists.
struct ContactsRow {
    enum class Kind { Header, Person, Group, LoadMore };

    Kind kind = Kind::Header;
    /// Unique in its list: a person may stand in two sections.
    QString key;
    /// A header's section; a row's own section.
    QString section;
    FolderHeader header;
    /// The friend group that a header folds, for its options.
    std::optional<qint64> friendGroupId;
    /// Without the frame, which is learnt while the row is shown.
    ContactTile tile;
    /// The user or the group that a row opens.
    QString id;
};

/// The sections of a list, each computed once for each change of what it shows.
struct ContactsSection {
    QString key;
    FolderHeader header;
    std::optional<qint64> friendGroupId;
    QList<ContactsRow> rows;
    /// Ends with the row that widens the friend window.
    bool loadsMore = false;
};

/// What the friends tab is made of, as the streams give it.
struct FriendSources {
    QString owner;
    /// The window of `friendsStreamProvider`.
    QList<FriendEntity> friends;
    QList<FriendGroupEntity> friendGroups;
    QList<BlacklistEntity> blacklist;
    /// The friends of the store in no group and not under special care.
    int defaultCount = 0;
    /// All friends of the store, beyond the window too.
    int storedCount = 0;
    /// The account's own profile, which may set a limit of friends.
    Json profile;
};

/// Special care, each friend group, "我的好友" and "黑名单".
QList<ContactsSection> friendSections(const FriendSources& sources);
/// "我创建的群" and "我加入的群", without the groups that were quit.
QList<ContactsSection> groupSections(const QList<GroupSummaryEntity>& groups, const QString& owner);
/// The rows as listed: each header, and the rows of the sections that are not in `closed`.
QList<ContactsRow> flatten(const QList<ContactsSection>& sections, const QSet<QString>& closed);

/// A person's row: the fallback avatar, presence and "ID: ".
ContactTile friendTile(const FriendEntity& row, bool withPresence = true);
ContactTile blockedTile(const BlacklistEntity& row);
ContactTile groupTile(const GroupSummaryEntity& row);

/// The selection of a row in the desktop pane, and what the pane shows for it.
QString selectionIdOf(const ContactsRow& row);
QString paneRouteOf(const ContactsRow& row);

} // namespace ondrel
