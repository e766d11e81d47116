#pragma once

#include "features/profile/favorites/favorite_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class FavoriteList;
struct FavoriteRow;
class SearchBarWidget;
class SelectAllControl;
class StatusView;

/// The first 20 collected messages, searched by content or sender. Without a target they can be removed in manage
/// mode; with a session id as target the page picks some to send into that chat.
class FavoritesPage : public AppScaffold {
public:
    explicit FavoritesPage(std::optional<QString> targetSessionId = std::nullopt);
    ~FavoritesPage() override;

private:
    bool isSelecting() const { return m_managing || m_target; }
    Task<> load();
    void applyFilter();
    void present();
    void toggleManage();
    void toggleSelectAll();
    void tap(const FavoriteRow& row);
    void open(const FavoriteItem& item);
    void playVoice(const FavoriteItem& item);
    /// The spinner, while the ticked items are removed or sent.
    void setWorking(bool working);
    Task<> deleteSelected();
    Task<> sendSelected();

    std::optional<QString> m_target;
    QList<FavoriteItem> m_all;
    QList<FavoriteItem> m_shown;
    FavoriteSelection m_selection;
    bool m_managing = false;
    bool m_loading = true;
    bool m_working = false;

    Button* m_manage = nullptr;
    SearchBarWidget* m_search;
    FavoriteList* m_list;
    StatusView* m_status;
    QWidget* m_bottomBar;
    SelectAllControl* m_selectAll;
    Button* m_action;
};

} // namespace ondrel
