#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <list>
#include <optional>

namespace ondrel {

/// A map that drops its least recently used entries beyond its capacity.
template <class Key, class Value>
class LruMap {
public:
    /// Told of each value that is dropped, replaced by a different one, or cleared.
    using OnEvict = std::function<void(const Key&, const Value&)>;

    explicit LruMap(qsizetype capacity, OnEvict onEvict = {}) : m_capacity(capacity), m_onEvict(std::move(onEvict)) {}
    Q_DISABLE_COPY_MOVE(LruMap)

    /// The value, now the newest, or null.
    Value* find(const Key& key)
    {
        const auto found = m_index.constFind(key);
        if (found == m_index.cend())
            return nullptr;
        m_entries.splice(m_entries.end(), m_entries, *found);
        return &(*found)->second;
    }

    void insert(const Key& key, Value value)
    {
        if (const auto old = remove(key); old && m_onEvict && !same(*old, value))
            m_onEvict(key, *old);
        m_index.insert(key, m_entries.emplace(m_entries.end(), key, std::move(value)));
        while (size() > m_capacity)
            evictOldest();
    }

    std::optional<Value> remove(const Key& key)
    {
        if (!containsKey(key))
            return std::nullopt;
        const auto entry = m_index.take(key);
        std::optional<Value> value(std::move(entry->second));
        m_entries.erase(entry);
        return value;
    }

    /// For a holder with a second limit, such as bytes. The map must not be empty.
    void evictOldest()
    {
        const auto oldest = std::move(m_entries.front());
        m_entries.pop_front();
        m_index.remove(oldest.first);
        if (m_onEvict)
            m_onEvict(oldest.first, oldest.second);
    }

    void clear()
    {
        while (!m_entries.empty())
            evictOldest();
    }

    bool containsKey(const Key& key) const { return m_index.contains(key); }
    qsizetype size() const { return m_index.size(); }

    /// Oldest first.
    QList<Key> keys() const
    {
        QList<Key> list;
        for (const auto& entry : m_entries)
            list.append(entry.first);
        return list;
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;

    static bool same(const Value& a, const Value& b)
    {
        if constexpr (std::equality_comparable<Value>)
            return a == b;
        return false;
    }

    qsizetype m_capacity;
    OnEvict m_onEvict;
    Entries m_entries;
    QHash<Key, typename Entries::iterator> m_index;
};

} // namespace ondrel
