#pragma once

#include "core/common/json.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class GroupAvatarTile;
class StatusView;
class TextField;

/// "修改群聊资料": the group's name, the user's remark for it, his nickname in it and its picture, changed in one
/// step. It closes with true after a change.
class EditGroupInfoPage : public AppScaffold {
public:
    explicit EditGroupInfoPage(const QString& groupId = {});

private:
    Task<> load();
    Task<> confirm();

    const QString m_groupId;
    /// As the server sent it; none when it could not be loaded.
    Json m_group;
    bool m_saving = false;

    GroupAvatarTile* m_tile;
    TextField* m_name;
    TextField* m_remark;
    TextField* m_nickname;
    Button* m_confirm;
    StatusView* m_status;
};

} // namespace ondrel
