#pragma once

#include "core/common/json.h"
#include "core/common/lru_map.h"
#include "core/common/task.h"
#include "core/people/group.h"
#include "services/account/account_bound.h"

#include <chrono>

namespace ondrel {

/// What a group is and what the user may do in it, for every screen. As `PeopleDirectory`: memory first, then the
/// store, refreshed from the server at most once per interval and saved; one store watch and one request for all the
/// watchers of a group; everything ends with the account.
class GroupDirectory : public AccountBound {
public:
    static GroupDirectory& instance();

    /// Calls `handler` now with what is known, and after every change, until `owner` ends or the account changes.
    void watch(const QObject* owner, const QString& groupId, std::function<void(const Group&)> handler);
    Group peek(const QString& groupId) const;
    void learn(const Group& group);
    /// Asks the server now, or joins the request that runs already unless the group has changed since it was sent.
    /// Gives the server's answer, or nothing when it failed; an answer that says the user is no longer a member is
    /// stored as such.
    Task<Json> refresh(QString groupId, bool changed = false);
    /// Takes the wording of a failed request about the group: the service's only way to say that the user has left.
    void noteError(const QString& groupId, const QString& error);

    /// Each answer of the server, by group id, for what it says beside the group itself (the pinned message).
    Stream<QString, Json> answered;

    static constexpr std::chrono::minutes freshFor{5};

private:
    struct Entry;

    void resetForAccount() override;
    void startWatching(Entry& entry);
    void stopWatchingIfUnwatched(const QString& groupId);
    Task<Json> fetch(QString groupId);
    void markQuit(const QString& groupId);
    void publish(const QString& groupId, const Group& group);

    QString m_account;
    mutable LruMap<QString, Group> m_known{2000};
    std::unordered_map<QString, std::unique_ptr<Entry>> m_watched;
    QHash<QString, std::chrono::steady_clock::time_point> m_fetchedAt;
    QHash<QString, Task<Json>> m_requests;
};

inline GroupDirectory& groups()
{
    return GroupDirectory::instance();
}

} // namespace ondrel
