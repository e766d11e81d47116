#pragma once

#include "features/group/group_application_rules.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QSet>

class QStackedWidget;

namespace ondrel {

class RecordList;
class Tabs;
struct RecordItem;
template <class Item>
class PagedList;

/// The join requests that the user received and sent, the invitations addressed to the user, those that wait for the
/// user's review as a leader, and those that the user sent. The received requests show from the kept list at once.
class GroupApplicationsPage : public AppScaffold {
public:
    GroupApplicationsPage();

private:
    /// The three paged lists, in the order of their totals.
    enum Paged { received, sent, review };

    PagedList<RecordItem>* pagedList(Paged which, QString emptyText);
    Task<QList<RecordItem>> fetch(Paged which, int page);
    Task<> start();
    Task<> loadInvitations();
    Task<> refreshInvitations();
    Task<> decide(RecordItem item, RecordChoice choice);
    void reloadIfEmpty(Paged which);
    void showInvitations();
    void showCounts();
    void choose();
    RecordList* listOf(Paged which) const;

    Tabs* m_tabs;
    Tabs* m_chips;
    QStackedWidget* m_stack;
    std::array<RecordList*, 3> m_lists{};
    std::array<PagedList<RecordItem>*, 3> m_paged{};
    std::array<int, 3> m_totals{};
    std::array<bool, 3> m_fetching{};
    QList<QJsonObject> m_invitations;
    bool m_invitationsLoaded = false;
    RecordList* m_invited;
    RecordList* m_inviting;
    QSet<QString> m_deciding;
};

} // namespace ondrel
