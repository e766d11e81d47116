#pragma once

#include <QString>

#include <map>
#include <optional>

namespace ondrel {

/// The cursors of a list that the service pages by cursor, for the numbered pages of `PagedList`: page n asks with
/// the cursor that the answer to page n - 1 ended with. An answer that `PagedList` drops, as one asked for before a
/// refresh, changes only the cursor of its own page, which the next ask of that page writes again.
class CursorPages {
public:
    /// `zeroEnds`: the cursor "0" ends the list too, for lists that never send it.
    explicit CursorPages(bool zeroEnds = false) : m_zeroEnds(zeroEnds) {}

    /// None for the first page.
    std::optional<QString> cursorFor(int page) const
    {
        const auto found = m_after.find(page - 1);
        return page > 1 && found != m_after.end() ? found->second : std::nullopt;
    }

    /// Call it just before the fetch returns, so that `hasMore` speaks of the answer that `PagedList` takes.
    void answered(int page, std::optional<QString> next)
    {
        m_more = next && !next->isEmpty() && !(m_zeroEnds && *next == u"0");
        m_after[page] = std::move(next);
    }

    /// After the answer just given.
    bool hasMore() const { return m_more; }

private:
    bool m_zeroEnds;
    bool m_more = true;
    std::map<int, std::optional<QString>> m_after;
};

} // namespace ondrel
