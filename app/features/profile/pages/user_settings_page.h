#pragma once

#include "core/common/owned.h"
#include "shared/pages/chat_settings_tiles.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;

/// The settings of another user, opened from the profile: a friend's remark, group, moments and deletion; anybody's
/// chat history, complaint and blacklist.
class UserSettingsPage : public AppScaffold {
public:
    explicit UserSettingsPage(const QString& friendId);

private:
    /// The rows of a friend and of anybody else differ.
    void rebuild();
    QWidget* buildBody(bool isFriend);
    Task<> showClearConfirm();
    Task<> showDeleteConfirm();

    EndsFirst<ChatSettings> m_settings;
    ChatSettingsTiles m_tiles;
    StatusView* m_status;
    std::optional<bool> m_builtForFriend;
    bool m_isDeleting = false;
};

} // namespace ondrel
