#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class CustomAppBar;
class FriendList;
class StatusView;
class Tabs;

/// Fills and empties one friend group: its members on one tab, the friends to add on the other.
class FriendGroupManagePage : public AppScaffold {
public:
    explicit FriendGroupManagePage(qint64 groupId);

private:
    void showLists();
    void showSelection();
    Task<> removeMember(QString friendId);
    Task<> submitBatchAdd();

    qint64 m_groupId;
    /// In the order of choice; it keeps those who have left the candidates meanwhile.
    QStringList m_selection;
    bool m_removing = false;
    bool m_submitting = false;

    CustomAppBar* m_bar;
    Tabs* m_tabs;
    FriendList* m_members;
    FriendList* m_candidates;
    StatusView* m_memberStatus;
    StatusView* m_candidateStatus;
    QWidget* m_addBar;
    Button* m_add;
};

} // namespace ondrel
