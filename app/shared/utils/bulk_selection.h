#pragma once

#include <QSet>
#include <QStringList>

namespace ondrel {

/// What a bulk page has ticked, by row id, and its select-all flag over the rows that its search shows. A tick
/// belongs to the row, so it outlives a change of the search; the batch actions take only the shown rows.
class BulkSelection {
public:
    /// After every load: these rows, all shown, none ticked, and the flag off.
    void reset(const QStringList& ids);
    /// After a search: the rows shown, in their order. Ticks and the flag stay.
    void show(const QStringList& shownIds);
    /// After a further page: its rows follow, shown and not ticked, and the flag is worked out again.
    void extend(const QStringList& ids);
    /// Every row of the last load, in its order.
    const QStringList& all() const { return m_all; }
    const QStringList& shown() const { return m_shown; }

    bool isTicked(const QString& id) const { return m_ticked.contains(id); }
    /// Flips one row; the flag is then on exactly when every shown row is ticked.
    void toggle(const QString& id);
    /// Flips the flag and sets every shown row to it; the rows that are not shown keep their ticks.
    void toggleAll();
    /// Ticks or unticks every shown row, and sets the flag to match.
    void setAll(bool ticked);
    bool isAllTicked() const { return m_allTicked; }

    /// The ticked rows among the shown ones, in the order shown.
    QStringList tickedShown() const;

private:
    void check();

    QStringList m_all;
    QStringList m_shown;
    QSet<QString> m_ticked;
    bool m_allTicked = false;
};

} // namespace ondrel
