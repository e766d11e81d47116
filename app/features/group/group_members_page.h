#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "features/group/member_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class MemberList;
class SearchBarWidget;
class StatusView;

/// Every member of a group who has not quit, owner first, then the managers: searched in memory, painted 50 more rows
/// at a time, from memory at once, then the store, then the server's changes since the stored version.
class GroupMembersPage : public AppScaffold {
public:
    explicit GroupMembersPage(const QString& groupId);

private:
    Task<> load();
    /// Puts sorted rows on screen and into memory.
    void take(QList<GroupMemberEntity> rows, const QString& account);
    void present();
    void showMore();
    /// Closes the page for an ordinary member of a group that hides its members.
    bool refusesViewer(bool forbidsViewing);
    MemberViewer viewer() const;

    Task<> openMember(GroupMemberEntity row);
    Task<> showAvatarOnly(GroupMemberEntity row);
    Task<> refreshAfterProfile(QString memberId);
    Task<> editNickname(GroupMemberEntity row);
    Task<> openPicker(GroupSelectType type);
    void showActions();
    void copyName(const GroupMemberEntity& row, QPoint place);

    const QString m_groupId;
    QList<GroupMemberEntity> m_rows;
    /// As the server gave it; absent until it has.
    Json m_group;
    QString m_ownerId;
    /// Only the first rows are shown while the whole list is read.
    bool m_partial = false;
    bool m_localLoading = true;
    bool m_serverLoading = false;
    bool m_closing = false;
    /// Of the last load, shown while no rows are.
    QString m_failure;
    QString m_query;
    int m_shown = 50;
    /// Only the newest load counts.
    TaskScope m_load;

    CustomAppBar* m_bar;
    QWidget* m_more;
    SearchBarWidget* m_search;
    MemberList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
