#pragma once

#include "shared/kit/buttons.h"

namespace ondrel {

/// The 80 x 80 picture of a group on the forms that create and edit it; a tap changes it. Without a picture it shows
/// `placeholder` (an asset), else the group sign on a tint.
class GroupAvatarTile : public Pressable {
public:
    static constexpr int tileSize = 80;

    GroupAvatarTile(Action onTap, QString placeholder = {}, bool cameraBadge = false);

    void setAvatar(const QString& url);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_url;
    QString m_placeholder;
    bool m_cameraBadge;
};

} // namespace ondrel
