#pragma once

#include "shared/utils/bulk_selection.h"
#include "shared/widgets/bulk_tile_list.h"
#include "shared/widgets/window/app_scaffold.h"

class QStackedWidget;

namespace ondrel {

class SearchBarWidget;
class StatusView;
class Tabs;

/// The groups of the store on two tabs, joined and created, narrowed by one search: tick some or all of a tab, then
/// switch on do-not-disturb for them, or quit the joined ones in one request. Each tab keeps its own ticks.
class ManageGroupsPage : public AppScaffold {
public:
    ManageGroupsPage();

private:
    enum Tab { joined, created };

    struct Side {
        QList<BulkRow> rows;
        BulkSelection selection;
        BulkTileList* list = nullptr;
        StatusView* status = nullptr;
    };

    Task<> load();
    void search();
    void present();
    Side& current() { return m_sides[m_tab]; }
    /// The ticked groups among the current tab's shown ones; none gives the toast.
    QStringList picked(const QString& nothing);
    Task<> silence();
    Task<> quit();

    std::array<Side, 2> m_sides;
    Tab m_tab = joined;
    bool m_loading = true;
    TaskScope m_load;

    Button* m_selectAll;
    Tabs* m_tabs;
    SearchBarWidget* m_search;
    QStackedWidget* m_stack;
    Button* m_quit;
};

} // namespace ondrel
