#pragma once

#include "core/common/lru_map.h"
#include "core/common/state.h"
#include "core/common/task.h"
#include "services/account/account_bound.h"
#include "services/account/account_providers.h"

#include <chrono>
#include <unordered_map>

namespace ondrel {

/// What the directories of people and of groups share: a bounded memory of values by id, one store watch for all the
/// watchers of an id, and one request to the server for all who ask at once, asked at most once in `freshFor`. It all
/// ends with the account.
template <class Value, class Answer>
class Directory : public AccountBound {
public:
    static constexpr std::chrono::minutes freshFor{5};

    /// Calls `handler` now with what is known, and after every change, until `owner` ends or the account changes.
    void watch(const QObject* owner, const QString& id, std::function<void(const Value&)> handler)
    {
        // Set again after each change of account, when memory was emptied.
        if (m_account.isEmpty())
            m_account = currentUserId();
        auto& entry = m_watched[id];
        if (!entry) {
            entry = std::make_unique<Entry>(peek(id));
            watchStore(id, &entry->life);
        }
        entry->state.watch(owner, std::move(handler));
        ++entry->watchers;
        // An owner of an account that has gone ends nothing of the next one's.
        QObject::connect(owner, &QObject::destroyed, this, [this, id, generation = m_generation] {
            if (generation == m_generation)
                unwatch(id);
        });
        if (const auto fetched = m_fetchedAt.find(id); fetched == m_fetchedAt.end() || isStale(*fetched))
            refresh(id);
    }

    /// What memory knows now; perhaps only the id.
    Value peek(const QString& id) const
    {
        const Value* known = m_known.find(id);
        return known ? *known : blank(id);
    }

    /// Asks the server now, or joins the request that runs already unless the value has changed since it was sent.
    /// It never fails: a failed request gives the default answer.
    Task<Answer> refresh(QString id, bool changed = false)
    {
        if (!isAskable(id))
            co_return Answer();
        auto request = m_requests.find(id);
        if (request == m_requests.end() || !request->isRunning() || changed) {
            if (m_requests.size() > keptRequests)
                m_requests.removeIf([](const auto& each) { return !each.value().isRunning(); });
            request = m_requests.insert(id, ask(id));
        }
        const Task<Answer> shared = *request;
        co_return co_await shared;
    }

    /// After an event that changed the value: asks again at once if watched, else at the next watch.
    void markStale(const QString& id)
    {
        m_fetchedAt.remove(id);
        if (m_watched.contains(id))
            refresh(id, true);
    }

protected:
    /// The value of an id of which nothing is known.
    virtual Value blank(const QString& id) const = 0;
    virtual bool isAskable(const QString& id) const { return !id.isEmpty(); }
    /// Watches the store for `id` until `life` ends, and `publish`es what it learns.
    virtual void watchStore(const QString& id, const QObject* life) = 0;
    /// One request to the server; what it learns is saved and `publish`ed.
    virtual Task<Answer> fetch(QString id) = 0;

    /// Remembers the value and tells its watchers.
    void publish(const QString& id, const Value& value)
    {
        m_known.insert(id, value);
        if (const auto found = m_watched.find(id); found != m_watched.end())
            found->second->state.set(value);
    }

    /// The account that the values belong to.
    QString account() const { return m_account.isEmpty() ? currentUserId() : m_account; }

    void resetForAccount() override
    {
        m_watched.clear();
        m_known.clear();
        m_fetchedAt.clear();
        m_requests.clear();
        m_account.clear();
        ++m_generation;
    }

    explicit Directory(qsizetype capacity) : m_known(capacity) {}

private:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        explicit Entry(Value start) : state(std::move(start)) {}

        /// Owns the store watch.
        QObject life;
        State<Value> state;
        int watchers = 0;
    };

    static constexpr qsizetype keptRequests = 256;

    static bool isStale(Clock::time_point fetched) { return Clock::now() - fetched > freshFor; }

    /// A failed request leaves the value stale, so that the next watcher asks again.
    static bool isAnswer(const Answer& answer)
    {
        if constexpr (std::is_same_v<Answer, bool>)
            return answer;
        else
            return answer.isObject();
    }

    Task<Answer> ask(QString id)
    {
        const Answer answer = co_await fetch(id);
        if (isAnswer(answer)) {
            if (m_fetchedAt.size() > keptRequests * 16)
                m_fetchedAt.removeIf([](const auto& each) { return isStale(each.value()); });
            m_fetchedAt.insert(id, Clock::now());
        }
        co_return answer;
    }

    void unwatch(const QString& id)
    {
        const auto found = m_watched.find(id);
        if (found != m_watched.end() && --found->second->watchers <= 0)
            m_watched.erase(found);
    }

    QString m_account;
    int m_generation = 0;
    /// Bounded: what a long day of chatting names is not all kept.
    mutable LruMap<QString, Value> m_known;
    std::unordered_map<QString, std::unique_ptr<Entry>> m_watched;
    QHash<QString, Clock::time_point> m_fetchedAt;
    QHash<QString, Task<Answer>> m_requests;
};

} // namespace ondrel
