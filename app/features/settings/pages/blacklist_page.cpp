/*
 * Lists the stored blocked users, filtered by a search text, and lets each row lift its block.
 * Changes of the search text and of the provider both end in present, which filters the stored
 * rows anew and chooses the view to show. BlacklistList supplies the key, tile and button of a row
 * and sends the unblock request itself.
 */
#include "features/settings/pages/blacklist_page.h"

#include "features/settings/pages/blacklist_rules.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_settings_service.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/widgets/control_tile_list.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

// Holds no rows of its own making: the page hands in the filtered entities, and these overrides
// translate each one for the base list.
class BlacklistList : public ControlTileList<BlacklistEntity> {
public:
    BlacklistList() : ControlTileList("黑名单列表") {}

protected:
    QString keyOf(const BlacklistEntity& row) const override { return row.targetUserId; }

    ContactTile tileOf(const BlacklistEntity& row) const override { return blacklistTile(row); }

    QList<RowControl> controlsOf(const BlacklistEntity&) const override
    {
        return {{"解除", RowControl::Kind::accent, colors::primary}};
    }

    // Two taps send two requests, as the second may be the one that reaches the server.
    void controlTapped(const BlacklistEntity& row, const RowControl&) override
    {
        // Nothing is removed from the list here; the row goes when the provider delivers a list
        // without it.
        ToastUtil::report(FriendSettingsService::instance().unblock(row.targetUserId), "已解除黑名单", "解除失败: ");
    }
};

BlacklistPage::BlacklistPage() : m_list(new BlacklistList), m_status(new StatusView(m_list))
{
    setAppBar(new CustomAppBar("黑名单"));
    auto* search = new SearchBarWidget("搜索");
    search->changed.listen(this, [this](const QString& text) {
        // Trimmed so that a query of blanks counts as empty and shows all rows.
        m_query = text.trimmed();
        present();
    });
    setBody(Column{Column{Padding{16, 8}, search}, Expanded{m_status}});
    blacklistsStreamProvider().watch(this, [this] { present(); });
}

void BlacklistPage::present()
{
    const AsyncValue<QList<BlacklistEntity>> stored = blacklistsStreamProvider().get();
    const QList<BlacklistEntity> shown = blacklistMatches(stored.get(), m_query);
    m_list->setItems(shown);
    // The prefix is added only to a real error, as the prefix alone would make the text non-empty
    // and look like a failure.
    const QString error = stored.error.isEmpty() ? QString() : "加载黑名单失败: " + stored.error;
    // Judged by the filtered rows, so a search without matches counts as having none, even if the
    // store holds some.
    switch (statusOf({stored.isLoading, !shown.isEmpty(), error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Error: return m_status->showError(error, [] { blacklistsStreamProvider().invalidate(); });
    case ListStatus::Empty: return m_status->showEmpty("暂无黑名单", "assets/images/default/data_empity.png");
    case ListStatus::Content: return m_status->showContent();
    }
}

} // namespace ondrel
