#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class DiscoverRow;
struct DiscoverEntry;

/// The discover tab's menu: the moments feed, meetings, invitations, the scanner and the safety articles. In a narrow
/// window an entry opens over the window; on the desktop it fills the pane beside the menu, and its row is marked.
class DiscoverPage : public AppScaffold {
public:
    DiscoverPage();

    void open(const DiscoverEntry& entry);

private:
    void build(bool desktop);
    void showSelection();
    void showBadge();
    /// While the discover tab is in front its badge has been seen.
    void markTabSeen();

    QList<DiscoverRow*> m_rows;
    bool m_markQueued = false;
};

} // namespace ondrel
