#pragma once

#include "features/profile/pages/offline_sections.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class OfflineFriendList;

/// "管理不在线好友": one folding section per offline period with its count; a section's friends load when it opens,
/// and the friends ticked in all sections leave in one request.
class ManageOfflineFriendsPage : public AppScaffold {
public:
    ManageOfflineFriendsPage();

private:
    Task<> loadSectionTotals();
    Task<> fetchSectionData(int section);
    Task<> deleteSelected();
    void present();

    OfflineSections m_sections;
    /// The totals and the sections' fetches; a delete ends those under way.
    TaskScope m_loads;
    OfflineFriendList* m_list;
};

} // namespace ondrel
