#pragma once

#include "core/database/entities.h"
#include "shared/utils/bulk_selection.h"
#include "shared/widgets/bulk_tile_list.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class SearchBarWidget;
class StatusView;

/// Every friend of the store, narrowed by name: tick some or all, then switch on do-not-disturb for them or delete
/// them in one request. The list is read when the page opens and after a delete.
class ManageFriendsPage : public AppScaffold {
public:
    ManageFriendsPage();

private:
    Task<> load();
    /// `completesHead` when these follow the first screen of the same load.
    void take(const QList<FriendEntity>& friends, bool completesHead);
    void search(const QString& text);
    void present();
    Task<> silence();
    Task<> remove();
    /// The ticked friends among the shown ones; none gives the toast.
    QStringList picked() const;

    QList<BulkRow> m_rows;
    BulkSelection m_selection;
    bool m_loading = true;
    TaskScope m_load;

    Button* m_selectAll;
    SearchBarWidget* m_search;
    BulkTileList* m_list;
    StatusView* m_status;
};

} // namespace ondrel
