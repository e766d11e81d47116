#pragma once

#include "features/contacts/contacts_rows.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class ContactsList;
class EntryRow;
class SearchBarWidget;
class StatusView;
class Tabs;

/// The contacts tab's list column: the header with the add menu, the search field, the entries to new friends, group
/// requests and announcements, and the folding lists of friends and of groups. Beside it, the desktop pane shows what
/// its rows select.
class ContactsPage : public AppScaffold {
public:
    ContactsPage();

protected:
    void hideEvent(QHideEvent*) override;

private:
    /// The parts of one of the two tabs.
    struct Area {
        ContactsList* list;
        StatusView* status;
        QWidget* skeleton;
        QWidget* frame;
    };

    QWidget* buildEntries();
    Area buildArea(const QString& name, std::function<Task<>()> refresh);
    QWidget* buildGroupsEmpty();

    void showFriends();
    void showGroups();
    void showTab(int tab);
    void tapped(const ContactsRow& row);
    void open(const ContactsRow& row);
    void openEntry(const QString& route);
    void search();
    void clearSearch();

    Task<> startContactsSync();
    Task<> checkAndSyncGroups();
    /// A tab shows its placeholder rows while its bootstrap runs, and its list again when it ends in any way.
    Task<> bootstrapShowing(bool ContactsPage::* loading, void (ContactsPage::*show)(), Task<> bootstrap);
    Task<> showGroupOptions(ContactsRow header);
    Task<> confirmDeleteGroup(qint64 groupId, QString name);

    SearchBarWidget* m_search;
    EntryRow* m_newFriends;
    EntryRow* m_groupApplications;
    Tabs* m_tabs;
    Area m_friends;
    Area m_groups;
    QWidget* m_groupsEmpty;

    QList<ContactsSection> m_friendSections;
    QList<ContactsSection> m_groupSections;
    /// The sections that are folded, by key.
    QSet<QString> m_closed;
    bool m_hasStartedContactsSync = false;
    bool m_isLoadingFriends = false;
    bool m_isLoadingGroups = false;
};

} // namespace ondrel
