/*
 * Keeps ticks by row id apart from the list of shown rows; single toggles and further pages
 * recompute the select-all flag, while `setAll` writes it directly.
 */
#include "shared/utils/bulk_selection.h"

#include <algorithm>

namespace ondrel {

void BulkSelection::reset(const QStringList& ids)
{
    m_all = ids;
    m_shown = ids;
    m_ticked.clear();
    m_allTicked = false;
}

void BulkSelection::show(const QStringList& shownIds)
{
    m_shown = shownIds;
}

void BulkSelection::extend(const QStringList& ids)
{
    m_all.append(ids);
    m_shown.append(ids);
    check();
}

void BulkSelection::toggle(const QString& id)
{
    // `remove` tells whether the id was present, so only a row that was not ticked gets inserted.
    if (!m_ticked.remove(id))
        m_ticked.insert(id);
    check();
}

void BulkSelection::toggleAll()
{
    setAll(!m_allTicked);
}

void BulkSelection::setAll(bool ticked)
{
    for (const QString& id : m_shown) {
        if (ticked)
            m_ticked.insert(id);
        else
            m_ticked.remove(id);
    }
    m_allTicked = ticked;
}

QStringList BulkSelection::tickedShown() const
{
    QStringList ticked;
    std::ranges::copy_if(m_shown, std::back_inserter(ticked), [this](const QString& id) { return isTicked(id); });
    return ticked;
}

void BulkSelection::check()
{
    // `all_of` is true for an empty list, so the first test keeps the flag off when nothing is
    // shown.
    m_allTicked =
        !m_shown.isEmpty() && std::ranges::all_of(m_shown, [this](const QString& id) { return isTicked(id); });
}

} // namespace ondrel
