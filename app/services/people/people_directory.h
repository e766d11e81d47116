#pragma once

#include "core/common/lru_map.h"
#include "core/common/task.h"
#include "core/people/profile.h"
#include "services/account/account_bound.h"

#include <chrono>

namespace ondrel {

/// Who a user is, for every screen. A watch starts from memory, so that the first frame is complete, is corrected by
/// the store and refreshed from the server at most once per interval; what the server says is saved. Many watchers of
/// one user share one store watch and one request. Everything ends with the account.
class PeopleDirectory : public AccountBound {
public:
    static PeopleDirectory& instance();

    /// Calls `handler` now with what is known, and after every change, until `owner` ends or the account changes.
    void watch(const QObject* owner, const QString& userId, std::function<void(const Profile&)> handler);
    /// What memory knows now; perhaps only the id.
    Profile peek(const QString& userId) const;
    /// Takes what a list, a frame or an answer said of a user, and tells the watchers.
    void learn(const Profile& profile);
    /// Asks the server now, or joins the request for the user that runs already unless the user has changed since it
    /// was sent. It never fails.
    Task<> refresh(QString userId, bool changed = false);
    /// After an event that changed the user: asks again at once if watched, else at the next watch.
    void markStale(const QString& userId);

    /// How long an answer of the server counts as fresh.
    static constexpr std::chrono::minutes freshFor{5};

private:
    struct Entry;

    void resetForAccount() override;
    Entry& entryOf(const QString& userId);
    void startWatching(Entry& entry);
    void stopWatchingIfUnwatched(const QString& userId);
    Task<> readStored(QString userId);
    Task<> fetch(QString userId);
    void publish(const QString& userId, const Profile& profile);

    QString m_account;
    /// Bounded: what a long day of chatting names is not all kept.
    mutable LruMap<QString, Profile> m_known{10000};
    std::unordered_map<QString, std::unique_ptr<Entry>> m_watched;
    QHash<QString, std::chrono::steady_clock::time_point> m_fetchedAt;
    QHash<QString, Task<>> m_requests;
};

inline PeopleDirectory& people()
{
    return PeopleDirectory::instance();
}

} // namespace ondrel
