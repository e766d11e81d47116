#pragma once

#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/people/group.h"
#include "services/people/directory.h"

namespace ondrel {

/// What a group is and what the user may do in it, for every screen, as `PeopleDirectory` does for people. A request
/// gives the server's answer, or nothing when it failed; an answer or an error that says that the user is no longer a
/// member is stored as such.
class GroupDirectory : public Directory<Group, Json> {
public:
    static GroupDirectory& instance();
    GroupDirectory() : Directory(2000) {}

    void learn(const Group& group);
    /// Takes the wording of a failed request about the group: the service's only way to say that the user has left.
    void noteError(const QString& groupId, const QString& error);
    /// The wording of the last request about the group that failed, for a screen that asked quietly and must still
    /// say why; empty once a request has been answered.
    QString failureOf(const QString& groupId);

    /// Each answer of the server, by group id, for what it says beside the group itself (the pinned message).
    Stream<QString, Json> answered;

private:
    Group blank(const QString& groupId) const override { return {.groupId = groupId}; }
    void watchStore(const QString& groupId, const QObject* life) override;
    Task<Json> fetch(QString groupId) override;
    void markQuit(const QString& groupId);
    void resetForAccount() override
    {
        Directory::resetForAccount();
        m_failures.clear();
    }

    /// Bounded as the requests are: one text a group asked about.
    LruMap<QString, QString> m_failures{256};
};

inline GroupDirectory& groups()
{
    return GroupDirectory::instance();
}

} // namespace ondrel
