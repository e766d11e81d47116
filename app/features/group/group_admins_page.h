#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class MemberList;
class StatusView;
class Text;

/// "群管理员": the owner and the managers of a group; a manager is removed with one tap, and more are added through the
/// member picker. The server decides who may.
class GroupAdminsPage : public AppScaffold {
public:
    explicit GroupAdminsPage(const QString& groupId);

private:
    Task<> load(bool fromServer);
    void present();
    Task<> removeAdmin(GroupMemberEntity row);
    Task<> addAdmins();

    const QString m_groupId;
    QString m_ownerId;
    QList<GroupMemberEntity> m_members;
    Json m_group;
    bool m_loading = true;
    TaskScope m_load;

    MemberList* m_owner;
    MemberList* m_admins;
    Text* m_adminsHeader;
    Text* m_noAdmins;
    StatusView* m_status;
};

} // namespace ondrel
