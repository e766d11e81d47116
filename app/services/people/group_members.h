#pragma once

#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "core/database/entities.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// By member user id.
using GroupMemberMap = QHash<QString, GroupMemberEntity>;

GroupMemberMap byMemberId(const QList<GroupMemberEntity>& members);

/// The members of the account's groups, for every screen: memory at once, then the store, read in chunks so that a
/// group of 10,000 keeps nothing waiting, then the server's list, which is stored first. What memory learns of a
/// member's name and avatar reaches `people()` too.
class GroupMembers : public AccountBound {
public:
    static GroupMembers& instance();

    /// What memory knows of the group's members; perhaps only the senders seen so far.
    GroupMemberMap peek(const QString& groupId);
    /// The group whose members memory has learned more of.
    Stream<QString> changed;

    /// Takes members that a page or a frame described.
    void learn(const QString& groupId, const QList<GroupMemberEntity>& members);
    /// Reads the stored members of these ids. It never fails.
    Task<> loadByIds(QString groupId, QStringList memberIds);
    /// Reads every stored member. It never fails.
    Task<> loadAll(QString groupId);
    /// Stores what the server's list says since the stored version, then reads the group again. Throws the request's
    /// error. With `ifStored`, a group with no stored members is left until its chat is opened.
    Task<> sync(QString groupId, bool ifStored = false);
    /// Stores what the server's list says since the stored version, as `sync` does, and reads nothing back: for a
    /// screen that reads its few rows from the store. Memory takes only the changes to members that it holds.
    Task<> download(QString groupId);

private:
    void resetForAccount() override { m_members.clear(); }
    /// `told` are the members, such as the senders of a page, whom the people directory is told of.
    void replace(const QString& groupId, GroupMemberMap members, const QList<GroupMemberEntity>& told);

    // Bounded, so that a long day of chatting does not keep every large group in memory.
    LruMap<QString, GroupMemberMap> m_members{32};
};

inline GroupMembers& members()
{
    return GroupMembers::instance();
}

} // namespace ondrel
