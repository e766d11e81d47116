#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class GroupAvatarTile;
class TextField;

/// "创建翎群": a new group with the user as its only member, a name and perhaps a picture; the new chat opens after.
class CreateGroupPage : public AppScaffold {
public:
    CreateGroupPage();

private:
    Task<> create();

    bool m_creating = false;

    GroupAvatarTile* m_tile;
    TextField* m_name;
    TextField* m_remark;
    TextField* m_nickname;
    Button* m_create;
};

} // namespace ondrel
