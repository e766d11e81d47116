#pragma once

#include "core/common/task.h"
#include "features/meeting/session/livekit_service.h"

#include <QWidget>

namespace ondrel {

class MicRequestList;
class MicDrawerTab;
class DrawerNote;

/// Where a host or administrator handles speaking: the members who asked, each with "同意" and "拒绝", and the
/// participants who speak now, each with "关闭连麦" for a manager. It follows the service; only the tab is its own.
class MicRequestDrawer : public QWidget {
public:
    /// `isHost` is the room page's host flag, or else the service's `isLocalHostOrAdmin`, as the sheet opens.
    MicRequestDrawer(LiveKitService& service, bool isHost);

    /// 0 for the requests, 1 for the speakers.
    int selectedTab() const { return m_tab; }
    void selectTab(int tab);

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* event) override;

private:
    void refresh();

    LiveKitService& m_service;
    bool m_isHost;
    int m_tab = 0;
    MicDrawerTab* m_requestsTab;
    MicDrawerTab* m_speakersTab;
    MicRequestList* m_list;
    DrawerNote* m_empty;
};

/// Opens the drawer as a dark sheet from the bottom of the window that holds `context`; finishes when it closes.
Task<> showMicRequestDrawer(QWidget* context, LiveKitService* service, bool isHost);

} // namespace ondrel
