#pragma once

#include "core/common/lru_map.h"
#include "core/common/process_wide.h"
#include "services/account/account_bound.h"
#include "services/account/account_providers.h"

namespace ondrel {

/// What a kind of screen last showed of each thing, so that it opens again at once: a bounded map by id that
/// belongs to one account. It empties when the account changes, and a load that began for an account that has gone
/// cannot fill it again: take `account()` when the load starts and hand it to `put`.
template <class Value>
class AccountMemory : public AccountBound {
public:
    explicit AccountMemory(qsizetype capacity = 64) : m_values(capacity) {}

    static QString account() { return currentUserId(); }

    const Value* find(const QString& id) { return m_values.find(id); }
    Value value(const QString& id, const Value& fallback = {})
    {
        const Value* found = find(id);
        return found ? *found : fallback;
    }
    void put(const QString& account, const QString& id, Value value)
    {
        if (!account.isEmpty() && account == currentUserId())
            m_values.insert(id, std::move(value));
    }
    void remove(const QString& id) { m_values.remove(id); }

private:
    void resetForAccount() override { m_values.clear(); }

    LruMap<QString, Value> m_values;
};

/// One memory for each `Tag`, for the life of the process: `memoryOf<struct NoticesTag, QJsonArray>()`.
template <class Tag, class Value>
AccountMemory<Value>& memoryOf()
{
    static ProcessWide<AccountMemory<Value>> memory;
    return memory.get();
}

} // namespace ondrel
