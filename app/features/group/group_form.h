#pragma once

#include "core/common/task.h"
#include "features/group/group_card_rules.h"
#include "shared/kit/buttons.h"

namespace ondrel {

class TextField;

/// The 80 x 80 picture of a group on the forms that create and edit it. A tap lets the user pick a new one and uploads
/// it to stay, telling each step by a toast. Without a picture it shows `placeholder` (an asset), else the group sign.
class GroupAvatarTile : public Pressable {
public:
    static constexpr int tileSize = 80;

    explicit GroupAvatarTile(QString placeholder = {}, bool cameraBadge = false);

    const GroupAvatar& avatar() const { return m_avatar; }
    void setAvatar(GroupAvatar avatar);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Task<> change();

    GroupAvatar m_avatar;
    QString m_placeholder;
    bool m_cameraBadge;
};

/// The column of both forms: the picture, the name, the remark, the own nickname and the button.
QWidget* groupForm(GroupAvatarTile* tile, TextField* name, TextField* remark, TextField* nickname, Button* button);

} // namespace ondrel
