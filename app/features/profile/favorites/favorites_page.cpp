#include "features/profile/favorites/favorites_page.h"

#include "features/profile/favorites/favorite_list.h"
#include "services/account/account_providers.h"
#include "services/api/message_api_service.h"
#include "services/message/collected_messages.h"
#include "services/message/voice_playback.h"
#include "shared/kit/paint.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

QList<CollectedMessage> messagesOf(const QList<FavoriteItem>& items)
{
    QList<CollectedMessage> messages;
    for (const FavoriteItem& item : items)
        messages.append(item.message());
    return messages;
}

} // namespace

/// "全选" with a round tick that shows whether every shown item is ticked.
class SelectAllControl : public Pressable {
public:
    explicit SelectAllControl(Action onTap) : Pressable("全选", std::move(onTap))
    {
        setFixedSize(textWidth("全选", styles::label) + 46, 44);
    }

    void setTicked(bool ticked)
    {
        m_ticked = ticked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintShade(painter, rect());
        paintCheckMark(painter, QRectF(6, (height() - 22) / 2.0, 22, 22), m_ticked ? 1 : 0);
        paintText(painter, rect().adjusted(36, 0, 0, 0), "全选", styles::label);
        paintFocusRing(painter, rect());
    }

private:
    bool m_ticked = false;
};

FavoritesPage::FavoritesPage(std::optional<QString> targetSessionId)
    : m_target(std::move(targetSessionId)),
      m_search(new SearchBarWidget("请输入关键词")),
      m_list(new FavoriteList),
      m_status(new StatusView(m_list)),
      m_selectAll(new SelectAllControl([this] { toggleSelectAll(); }))
{
    auto* bar = new CustomAppBar(m_target ? "选择收藏发送" : "收藏");
    // In the chat's dialog this closes the dialog, and on the first page of a pane it empties the pane.
    bar->setOnBack([this] { ResponsiveUtil::pop(this); }, ResponsiveUtil::isDesktop() ? "close" : "arrow_back_ios_new");
    if (!m_target) {
        m_manage = linkButton("管理", [this] { toggleManage(); }, 15);
        bar->addAction(m_manage);
    }
    setAppBar(bar);

    if (m_target)
        m_action = new Button("发送 (0)", [this] { sendSelected(); }, {.height = 40});
    else
        m_action = new Button("删除", [this] { deleteSelected(); },
                              {.kind = ButtonKind::Tonal, .height = 40, .color = colors::danger});
    m_action->setMinimumWidth(120);
    m_bottomBar = Row{Padding{12, 8, 16, 12}, m_selectAll, Stretch{}, m_action}.toWidget();
    setBody(Column{Row{Padding{16, 4, 16, 8}, Expanded{m_search}}, Expanded{m_status}, m_bottomBar});

    m_search->changed.listen(this, [this](const QString&) { applyFilter(); });
    m_list->isSelected = [this](const QString& id) { return m_selection.contains(id); };
    m_list->onTap = [this](const FavoriteRow& row) { tap(row); };
    m_list->setSelecting(isSelecting());
    present();
    load();
}

FavoritesPage::~FavoritesPage()
{
    // Whatever voice plays, also one of another page, ends with this page; a page over it or another tab leaves it on.
    if (playingAudioIdProvider().get() || VoicePlayerManager::currentAudioId())
        VoicePlayerManager::stopCurrent();
}

Task<> FavoritesPage::load()
{
    m_selection.clear();
    try {
        m_all = favoritesOf(co_await MessageApiService::fetchCollectPage()).value_or(QList<FavoriteItem>());
    } catch (const std::exception&) {
        // The HTTP layer has said why; the page shows an empty collection.
    }
    m_loading = false;
    applyFilter();
}

void FavoritesPage::applyFilter()
{
    m_shown = matching(m_all, m_search->text());
    QList<FavoriteRow> rows;
    for (const FavoriteItem& item : m_shown)
        rows.append({item, favoriteBodyOf(item.type, item.content), int(rows.size())});
    m_list->setItems(rows);
    present();
}

void FavoritesPage::present()
{
    if (m_manage)
        m_manage->setLabel(m_managing ? "退出管理" : "管理");
    m_bottomBar->setVisible(isSelecting());
    m_selectAll->setTicked(m_selection.isAllSelected(m_shown));
    if (m_target)
        m_action->setLabel("发送 (" + QString::number(m_selection.count()) + ")");
    m_list->setSelecting(isSelecting());
    if (m_loading)
        m_status->showLoading();
    else if (m_shown.isEmpty())
        m_status->showEmpty("暂无收藏内容", emptyPicture);
    else
        m_status->showContent();
}

void FavoritesPage::toggleManage()
{
    m_managing = !m_managing;
    if (!m_managing)
        m_selection.clear();
    present();
}

void FavoritesPage::toggleSelectAll()
{
    m_selection.toggleAll(m_shown);
    present();
}

void FavoritesPage::tap(const FavoriteRow& row)
{
    if (!isSelecting())
        return open(row.item);
    if (!row.item.id.isEmpty())
        m_selection.toggle(row.item.id);
    present();
}

void FavoritesPage::open(const FavoriteItem& item)
{
    const FavoriteOpening opening = openingOf(item);
    switch (opening.kind) {
    case FavoriteOpening::Kind::Route: ResponsiveUtil::push(this, *opening.route, opening.extra); break;
    case FavoriteOpening::Kind::Voice: playVoice(item); break;
    case FavoriteOpening::Kind::Toast: ToastUtil::show(opening.text); break;
    }
}

void FavoritesPage::playVoice(const FavoriteItem& item)
{
    const QString address = voiceAddressOf(item.content);
    if (address.isEmpty())
        return ToastUtil::show("音频地址无效，无法播放");
    // The same id again stops it.
    VoicePlayerManager::play(address, FavoriteList::voiceId(item), this,
                             [](const QString& error) { ToastUtil::show(error); });
}

void FavoritesPage::setWorking(bool working)
{
    m_working = m_loading = working;
    present();
}

Task<> FavoritesPage::deleteSelected()
{
    // No control is disabled, so a tap while the removal runs is let go by.
    if (m_working)
        co_return;
    if (m_selection.isEmpty())
        co_return ToastUtil::show("请先选择要删除的收藏");
    const QList<FavoriteItem> chosen = m_selection.of(m_all);
    if (chosen.isEmpty())
        co_return;
    setWorking(true);
    const QString done = "已成功删除 " + QString::number(chosen.size()) + " 项收藏";
    const bool removed =
        co_await ToastUtil::report(CollectedMessages::instance().remove(messagesOf(chosen)), done, "删除失败: ");
    m_working = m_loading = false;
    if (removed) {
        m_all.removeIf(
            [this](const FavoriteItem& item) { return !item.id.isEmpty() && m_selection.contains(item.id); });
        m_selection.clear();
        m_managing = false;
    }
    applyFilter();
}

Task<> FavoritesPage::sendSelected()
{
    // One send at a time, or every ticked item would go out twice.
    if (m_working)
        co_return;
    if (m_selection.isEmpty())
        co_return ToastUtil::show("请先选择要发送的收藏项");
    const QString senderId = currentUserId();
    if (senderId.isEmpty())
        co_return ToastUtil::show("未登录");
    const QList<FavoriteItem> chosen = m_selection.of(m_all);
    if (chosen.isEmpty())
        co_return;
    setWorking(true);
    const QString done = "已成功发送 " + QString::number(chosen.size()) + " 项收藏";
    if (co_await ToastUtil::report(CollectedMessages::instance().sendInto(*m_target, senderId, messagesOf(chosen)),
                                   done, "发送失败: "))
        co_return ResponsiveUtil::pop(this);
    setWorking(false);
}

} // namespace ondrel
