#include "features/settings/privacy/privacy_friend_select_page.h"

#include "core/common/error.h"
#include "core/network/app_env.h"
#include "features/settings/privacy/privacy_rules.h"
#include "services/contacts/contacts_provider.h"
#include "services/contacts/friend_settings_service.h"
#include "services/people/people_rows.h"
#include "services/sync/sync_service.h"
#include "shared/kit/list_status.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/widgets/people/contact_tile.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr QSize switchSize(42, 24);
constexpr int edge = 16;

ContactTile momentsTile(const FriendEntity& row)
{
    ContactTile tile = ContactTile::of(profileOf(row));
    if (!tile.avatar.startsWith(u"http"))
        tile.avatar = AppEnv::cartoonAvatarUrl(row.friendId);
    return tile;
}

} // namespace

/// A friend a row, ending in the switch of the list's flag, which is on for everybody listed.
class MomentsFriendList : public ItemList<FriendEntity> {
public:
    MomentsFriendList(store::MomentsFlag flag, std::function<void(const FriendEntity&)> onSwitch)
        : ItemList("好友列表"), m_flag(flag), m_onSwitch(std::move(onSwitch))
    {}

    /// Those whose change is on its way show a dimmed switch that takes no tap.
    void setTravelling(const QSet<QString>& ids)
    {
        m_travelling = ids;
        viewport()->update();
    }
    /// So do all of them while the server's flags are on their way, which would undo a change made meanwhile.
    void setRefreshing(bool refreshing)
    {
        m_refreshing = refreshing;
        viewport()->update();
    }

protected:
    QString keyOf(const FriendEntity& row) const override { return row.friendId; }
    int heightOf(const FriendEntity& row) const override { return momentsTile(row).height(); }

    void paintItem(QPainter& painter, const FriendEntity& row, const RowState& state) override
    {
        paintContactRowBackground(painter, state, false);
        momentsTile(row).paint(painter, {tileArea(state.area)}, viewport());
        painter.fillRect(QRect(state.area.left() + edge, state.area.bottom(), state.area.width() - 2 * edge, 1),
                         colors::divider.get());
        const PainterSaver saver(painter);
        painter.setOpacity(takesTap(row) ? 1 : 0.45);
        paintSwitch(painter, switchArea(state.area), 1);
    }

    QList<PaintedPart> partsOf(const FriendEntity& row, const QRect& area) const override
    {
        QList<PaintedPart> parts = momentsTile(row).parts(tileArea(area));
        // A screen reader is not offered a switch that takes no tap.
        if (takesTap(row))
            parts.append({switchName(row), switchArea(area)});
        return parts;
    }

    void tapped(const FriendEntity& row, QPoint place) override
    {
        const QRect area = rowArea(rowAt(place));
        if (switchArea(area).adjusted(-8, -10, 8, 10).contains(place) && takesTap(row))
            m_onSwitch(row);
    }

private:
    bool takesTap(const FriendEntity& row) const { return !m_refreshing && !m_travelling.contains(row.friendId); }
    static QRect switchArea(const QRect& row)
    {
        return {QPoint(row.right() + 1 - edge - switchSize.width(), row.center().y() - switchSize.height() / 2),
                switchSize};
    }
    static QRect tileArea(const QRect& row) { return row.adjusted(0, 0, -(switchSize.width() + edge), 0); }

    /// What a screen reader says of the switch.
    QString switchName(const FriendEntity& row) const
    {
        const QString name = profileOf(row).shownName();
        return m_flag == store::MomentsFlag::noAllowHimLook ? "不让" + name + "看" : "不看" + name;
    }

    store::MomentsFlag m_flag;
    std::function<void(const FriendEntity&)> m_onSwitch;
    QSet<QString> m_travelling;
    bool m_refreshing = false;
};

PrivacyFriendSelectPage::PrivacyFriendSelectPage(const QString& type)
    : m_flag(type == "dont_let_see" ? store::MomentsFlag::noAllowHimLook : store::MomentsFlag::noLookHim),
      m_friends(momentsFlaggedFriendsProvider(this, m_flag)),
      m_list(new MomentsFriendList(m_flag, [this](const FriendEntity& row) { switchOff(row.friendId); })),
      m_status(new StatusView(m_list))
{
    setAppBar(new CustomAppBar(m_flag == store::MomentsFlag::noAllowHimLook ? "不让他(她)看" : "不看他(她)"));
    auto* search = new SearchBarWidget("搜索");
    search->changed.listen(this, [this](const QString& text) {
        m_query = text.trimmed();
        present();
    });
    setBody(Column{Column{Padding{16, 8}, search}, Expanded{m_status}});
    m_friends->watch(this, [this] { present(); });
    refresh();
}

Task<> PrivacyFriendSelectPage::refresh()
{
    m_list->setRefreshing(true);
    // Also when the refresh ends with its account.
    const Finally refreshed(this, [this] { m_list->setRefreshing(false); });
    // The server's flags replace the stored ones, on the store's thread; a failure leaves what is stored.
    co_await SyncService::instance().triggerContactsBootstrap(currentUserId());
}

void PrivacyFriendSelectPage::present()
{
    const AsyncValue<QList<FriendEntity>> stored = m_friends->get();
    const QList<FriendEntity> shown = momentsListMatches(stored.get(), m_query);
    m_list->setItems(shown);
    const QString error = stored.error.isEmpty() ? QString() : "加载好友失败: " + stored.error;
    switch (statusOf({stored.isLoading, !shown.isEmpty(), error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Error: return m_status->showError(error, [this] { m_friends->invalidate(); });
    case ListStatus::Empty: return m_status->showEmpty("暂无联系人", "assets/images/default/data_empity.png", 140);
    case ListStatus::Content: return m_status->showContent();
    }
}

Task<> PrivacyFriendSelectPage::switchOff(QString friendId)
{
    if (currentUserId().isEmpty())
        co_return;
    const FriendSwitch which =
        m_flag == store::MomentsFlag::noAllowHimLook ? FriendSwitch::NoAllowHimLook : FriendSwitch::NoLookHim;
    m_travelling.insert(friendId);
    m_list->setTravelling(m_travelling);
    // Also when the change is dropped with its account, so that a page that stays shows the switch again.
    const Finally settled(this, [this, friendId] {
        m_travelling.remove(friendId);
        m_list->setTravelling(m_travelling);
    });
    try {
        // The row leaves with the store's next answer.
        co_await FriendSettingsService::instance().setSwitch(friendId, {}, which, false);
    } catch (const std::exception& error) {
        ToastUtil::show("设置更新失败: " + errorText(error));
    }
}

} // namespace ondrel
