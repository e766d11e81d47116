#pragma once

#include "features/profile/me/me_rules.h"
#include "shared/kit/buttons.h"

namespace ondrel {

class AvatarFrameLottieWidget;
class ImageView;
class Text;
class UserLevelBadge;
class VipNameText;

/// The signed-in user's card at the head of the Me tab: the avatar standing out above its top edge, the name with its
/// marks, the level that opens the level dialog, the ID that a click copies, and "编辑".
class MeProfileHeader : public Pressable {
public:
    static constexpr int overhang = 26;

    MeProfileHeader(Action onOpen, Action onEdit);

    void setProfile(const OwnProfile& profile);
    const MeHeaderFacts& facts() const { return m_facts; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void showLevel();
    void copyId();
    void showFrame();

    MeHeaderFacts m_facts;
    ImageView* m_avatar;
    AvatarFrameLottieWidget* m_frame;
    QWidget* m_avatarBox;
    VipNameText* m_name;
    QWidget* m_mark;
    QWidget* m_badges;
    QString m_badge;
    Text* m_level;
    UserLevelBadge* m_levelBadge;
    Text* m_id;
    QWidget* m_edit;
};

} // namespace ondrel
