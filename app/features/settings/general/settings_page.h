#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class AppSwitchTile;
class Text;

/// "设置": the font size, privacy and network check, the busy auto-reply, the switches of this device and the
/// relationship tools. The auto-reply comes from the server; the device switches are the shared providers.
class SettingsPage : public AppScaffold {
public:
    SettingsPage();

private:
    QWidget* buildBusyCard();
    QWidget* buildDeviceCard();
    Task<> load();
    Task<> toggleBusy(bool on);
    Task<> editReply();
    /// Shows the busy flag and the reply text as held.
    void showBusy();

    bool m_busy = false;
    QString m_reply;
    /// A change is on its way to the server; a second one waits for its answer.
    bool m_sending = false;
    AppSwitchTile* m_busySwitch = nullptr;
    QWidget* m_replyRow = nullptr;
    Text* m_replyText = nullptr;
};

} // namespace ondrel
