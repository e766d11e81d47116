#pragma once

#include "services/contacts/abnormal_friends.h"
#include "shared/utils/bulk_selection.h"

namespace ondrel {

/// One offline period of the page that clears out friends who have not been seen for a while.
struct OfflineSection {
    QString category;
    QString title;
    bool expanded = false;
    bool loading = false;
    qint64 total = 0;
    QList<AbnormalFriend> friends;
    BulkSelection selection;
    /// Chosen before its rows were there: they arrive ticked.
    bool tickOnArrival = false;

    /// "取消" stands in the header in place of "选择".
    bool isAllSelected() const { return tickOnArrival || selection.isAllTicked(); }
};

/// The three periods and what the user has done with them, without widgets.
class OfflineSections {
public:
    OfflineSections();

    QList<OfflineSection>& all() { return m_sections; }
    const QList<OfflineSection>& all() const { return m_sections; }

    /// The header's tap; true when the section's rows are to be fetched.
    bool toggleExpand(int section);
    /// "选择" or "取消"; true when the section's rows are to be fetched.
    bool toggleSelectSection(int section);
    void toggleRow(int section, const QString& friendId);
    /// The answer of a fetch: the rows replace the old ones.
    void arrived(int section, const AbnormalPage& page);

    /// The ticked friends of every section, collapsed ones too, in order.
    QStringList tickedIds() const;
    /// After a delete, whose caller has ended the fetches under way: nothing stays ticked or loading, and a collapsed
    /// section forgets its rows so that opening it fetches anew. Gives the sections to fetch again.
    QList<int> deleted();

private:
    QList<OfflineSection> m_sections;
};

} // namespace ondrel
