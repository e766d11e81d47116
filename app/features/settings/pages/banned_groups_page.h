#pragma once

#include "features/settings/pages/bulk_clean_page.h"
#include "shared/utils/bulk_selection.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class CheckBox;
template <class Item>
class PagedList;

/// "清理被封禁的群聊": the first hundred banned groups with their reasons, quit after a confirmation.
class BannedGroupsPage : public BulkCleanPage {
public:
    BannedGroupsPage();
};

/// "被封禁的群聊": the banned groups page by page as the list is scrolled, quit without a question.
class PagedBannedGroupsPage : public AppScaffold {
public:
    PagedBannedGroupsPage();

private:
    Task<QList<BulkRow>> fetch(int page);
    Task<> quitSelected();
    void present();

    BulkSelection m_selection;
    BulkTileList* m_list;
    CheckBox* m_selectAll;
    PagedList<BulkRow>* m_pages;
    /// Of the latest page.
    qint64 m_total = 0;
};

} // namespace ondrel
