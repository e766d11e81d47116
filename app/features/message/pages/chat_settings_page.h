#pragma once

#include "features/message/pages/chat_settings.h"
#include "shared/widgets/app_scaffold.h"

namespace ondrel {

class StatusView;

/// The settings of a one-to-one chat: the chat's side panel on the desktop, a page of its own in a narrow window.
class ChatSettingsPage : public AppScaffold {
public:
    explicit ChatSettingsPage(const QString& friendId);

private:
    QWidget* buildUserCard();
    QWidget* buildIdLine();
    /// `trailingText` is asked again after every change.
    QWidget* buildNavigationTile(const QString& title, Action onTap, std::function<QString()> trailingText = {});
    QWidget* buildSwitchTile(const QString& title, FriendSwitch which);
    /// Runs `refresh` now and after every change of the settings.
    void follow(const Action& refresh);
    void openProfile();
    Task<> editRemark();
    Task<> showClearConfirm();

    ChatSettings m_settings;
    StatusView* m_status;
};

} // namespace ondrel
