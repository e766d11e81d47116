#pragma once

#include "core/database/entities.h"
#include "features/profile/pages/user_profile_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class IconButton;
class ImageView;
class ProfileCanvas;
class Text;
class UserLevelBadge;
class UserProfileLoader;
class VipNameText;

/// "个人主页": any user's profile, the own one included, on a picture with a card over it. Another user's has the
/// friend settings and, at the bottom, "发消息" and "音视频通话" for a friend or "加为好友" for a stranger.
class UserProfilePage : public AppScaffold {
public:
    /// `source` tells the add-friend page how the user was found: 1 a search, 2 a group, 3 a QR code, 4 a card.
    UserProfilePage(const QString& userId, bool isSelf, int source = 1);

    /// What the page shows now.
    ProfileFace face() const;

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildCard();
    QWidget* buildBottomBar();
    void refresh();
    void showMoments(const ProfileFace& face);
    void showActions(const ProfileFace& face);
    QString resolvedFrame(const ProfileFace& face);

    void copyId();
    void showLevel();
    void openAvatar();
    void openMoments();
    void sendMessage(bool toServiceAccount);
    void call();
    void addFriend();
    Task<> openTopAction();
    Task<> lookUpMark(QString sid);

    UserProfileLoader* m_loader;
    const int m_source;
    std::optional<FriendEntity> m_friendRow;
    bool m_markLookupStarted = false;
    bool m_reloadedAsFriend = false;
    QStringList m_shownMoments;

    ProfileCanvas* m_canvas = nullptr;
    ImageView* m_background = nullptr;
    IconButton* m_back = nullptr;
    Text* m_title = nullptr;
    IconButton* m_topAction = nullptr;
    ImageView* m_avatar = nullptr;
    ImageView* m_frame = nullptr;
    VipNameText* m_name = nullptr;
    Text* m_levelText = nullptr;
    UserLevelBadge* m_levelBadge = nullptr;
    Text* m_idText = nullptr;
    Text* m_signature = nullptr;
    QWidget* m_momentsStrip = nullptr;
    Text* m_momentsTitle = nullptr;
    QWidget* m_thumbnails = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_pairButtons = nullptr;
    QWidget* m_singleButton = nullptr;
};

} // namespace ondrel
