#pragma once

#include "services/account/store_provider.h"
#include "shared/utils/bulk_selection.h"
#include "shared/widgets/bulk_tile_list.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class StatusView;
class Tabs;
class Text;

/// Three bulk actions, a tab each: do-not-disturb for conversations, deleting friends, quitting groups. The lists
/// follow the store; the ticks belong to the current tab and go with a change of tab and after each action.
class BatchManagePage : public AppScaffold {
public:
    BatchManagePage();

private:
    enum Tab { sessions, friends, groups };

    void present();
    template <class Entity>
    void show(const AsyncValue<QList<Entity>>& value, BulkRow (*rowOf)(const Entity&), const QString& emptyText,
              StoreProvider<QList<Entity>>& provider);
    Task<> submit();
    /// The current tab's action on these keys.
    Task<> act(const QStringList& keys) const;

    Tab m_tab = sessions;
    BulkSelection m_selection;

    Tabs* m_tabs;
    BulkTileList* m_list;
    StatusView* m_status;
    Text* m_count;
    Button* m_submit;
};

} // namespace ondrel
