#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AppSwitchTile;
class StatusView;

/// "群管理": the owner and the managers switch the group's rules. The server decides who may.
class GroupAdminPage : public AppScaffold {
public:
    explicit GroupAdminPage(const QString& groupId);

private:
    Task<> load();
    Task<> change(int row, bool on);

    const QString m_groupId;
    QList<bool> m_on;
    QList<AppSwitchTile*> m_tiles;
    StatusView* m_status;
};

} // namespace ondrel
