#pragma once

#include "core/common/owned.h"
#include "shared/pages/chat_settings_tiles.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;

/// The settings of a one-to-one chat: the chat's side panel on the desktop, a page of its own in a narrow window.
class ChatSettingsPage : public AppScaffold {
public:
    explicit ChatSettingsPage(const QString& friendId);

private:
    void openProfile();
    Task<> showClearConfirm();

    EndsFirst<ChatSettings> m_settings;
    ChatSettingsTiles m_tiles;
    StatusView* m_status;
};

} // namespace ondrel
