/*
 * Shows the possible receivers, filters them by name and starts the forward. loadData fills the
 * full list once, and showCandidates derives the visible rows and the status view from it, the
 * search text and the sending flag. A tap either asks for confirmation and sends to that one row,
 * or in multi-select mode changes the selection, which the app bar button then sends. Both ways
 * meet in forwardTo, which locks the page while the run lasts and closes it on success.
 */
#include "features/message/forward/forward_selector_page.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "features/message/forward/forward_confirm_dialog.h"
#include "features/message/forward/forward_execution.h"
#include "services/account/account_providers.h"
#include "services/images/user_avatar_frame_helper.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/people/contact_tile.h"
#include "shared/widgets/search_bar_widget.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// Both limits are also written out in the button label and the toasts below, which have to change
// along with them.
constexpr int maxGroups = 10;
constexpr int maxFriends = 300;

QString titleOf(const ForwardRequest& request)
{
    if (request.card)
        return "推荐该联系人";
    return request.forwardType == ForwardType::merge ? "选择聊天 (合并转发)" : "选择聊天";
}

} // namespace

// Keeps no selection of its own: ticks and check boxes are read from the page at each paint, so
// the page must repaint the list whenever its mode or selection changes.
class ForwardSelectorPage::CandidateList : public TileList<ForwardCandidate> {
public:
    explicit CandidateList(ForwardSelectorPage& page) : TileList("转发对象"), m_page(page)
    {
        viewport()->setCursor(Qt::PointingHandCursor);
        // A frame fetched during painting arrives later; this repaint makes it visible.
        UserAvatarFrameHelper::addListener(this, [this] { viewport()->update(); });
    }

protected:
    QString keyOf(const ForwardCandidate& row) const override { return row.key; }

    ContactTile tileOf(const ForwardCandidate& row) const override
    {
        return {.avatar = row.avatar,
                .frame = row.isGroup() ? QString() : UserAvatarFrameHelper::getAccessory(row.peerId),
                .isGroup = row.isGroup(),
                .name = row.name,
                .vipLevel = row.vipLevel,
                .isLiang = row.isLiang,
                .isOfficial = row.isOfficial,
                .selectable = m_page.m_isMultiSelect,
                .ticked = m_page.m_selectedKeys.contains(row.key)};
    }

    void paintItem(QPainter& painter, const ForwardCandidate& row, const RowState& state) override
    {
        // Frames are learnt for the rows that are seen.
        if (!row.isGroup() && UserAvatarFrameHelper::getAccessory(row.peerId).isEmpty())
            UserAvatarFrameHelper::fetchAndCacheAccessory(row.peerId);
        TileList::paintItem(painter, row, state);
    }

    void tapped(const ForwardCandidate& row, QPoint) override
    {
        if (m_page.m_isMultiSelect)
            m_page.onToggleSelection(row);
        else
            m_page.sendToSingle(row);
    }

private:
    ForwardSelectorPage& m_page;
};

// Members are initialised in the order of their declaration, so m_list must stay declared before
// m_status, which wraps it. updateButton and showCandidates use all the widgets and therefore run
// last, before the load begins.
ForwardSelectorPage::ForwardSelectorPage(ForwardRequest request)
    : AppScaffold({.backgroundColor = colors::dialog}),
      m_request(std::move(request)),
      m_button(new Button({}, [this] { onButton(); })),
      m_search(new SearchBarWidget("搜索")),
      m_list(new CandidateList(*this)),
      m_status(new StatusView(m_list))
{
    auto* bar = new CustomAppBar(titleOf(m_request));
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    bar->addAction(m_button);
    setAppBar(bar);
    setBody(Column{Row{Padding{16, 2, 16, 8}, m_search}, Expanded{m_status}});
    m_search->changed.listen(this, [this] {
        showCandidates();
        m_list->scrollToRow(0);
    });
    updateButton();
    showCandidates();
    loadData();
}

Task<> ForwardSelectorPage::loadData()
{
    if (currentUserId().isEmpty())
        co_return;
    // Clearing the old error first lets a retry show progress rather than the last failure.
    // m_isLoading falls only on success, so it is still set during a retry.
    m_error.clear();
    showCandidates();
    try {
        m_allItems = co_await db().read(readForwardCandidates, currentUserId());
        m_isLoading = false;
    } catch (const std::exception& error) {
        m_error = errorText(error);
    }
    showCandidates();
}

void ForwardSelectorPage::showCandidates()
{
    // Comes first so that a search change during a run cannot bring the rows back and make them
    // tappable.
    if (m_isSending)
        return m_status->showLoading();
    const QString keyword = m_search->text().trimmed();
    // Filters a copy, so that shortening the keyword can bring rows back. The match ignores case
    // and outer blanks: " Li " finds "Alice", and a blank search keeps every row.
    QList<ForwardCandidate> rows = m_allItems;
    rows.removeIf([&](const ForwardCandidate& row) { return !row.name.contains(keyword, Qt::CaseInsensitive); });
    m_list->setItems(rows);
    switch (statusOf({m_isLoading, !rows.isEmpty(), m_error})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty: return m_status->showEmpty("没有可选择的聊天", "search_off");
    case ListStatus::Error: return m_status->showError(m_error, [this] { loadData(); });
    case ListStatus::Content: return m_status->showContent();
    }
}

// Compares each key's group test with the argument, so false counts all keys that are not groups.
// With "group_5", "7" and "8" chosen, true gives 1 and false gives 2.
int ForwardSelectorPage::selectedCount(bool groups) const
{
    return int(std::ranges::count(m_selectedKeys, groups, SessionIdUtil::isGroup));
}

void ForwardSelectorPage::updateButton()
{
    if (m_selectedKeys.isEmpty()) {
        m_button->setLabel(m_isMultiSelect ? "取消多选" : "多选");
        m_button->setButtonStyle({ButtonKind::Plain, 32, 15, colors::text});
    } else {
        m_button->setLabel(QString("发送 (群:%1/10 好友:%2/300)").arg(selectedCount(true)).arg(selectedCount(false)));
        m_button->setButtonStyle({ButtonKind::Plain, 32, 12});
    }
    // Rows draw their ticks from the page's state, which has just changed.
    m_list->viewport()->update();
}

void ForwardSelectorPage::onButton()
{
    // With nothing chosen the button switches the mode; with a selection it sends. Multi-select
    // can thus be left only after the last tick is removed.
    if (m_selectedKeys.isEmpty()) {
        m_isMultiSelect = !m_isMultiSelect;
        updateButton();
    } else {
        forwardTo(m_selectedKeys);
    }
}

void ForwardSelectorPage::onToggleSelection(const ForwardCandidate& row)
{
    // removeOne fails when the key was not chosen, so the limit is tested for additions only and a
    // tap on a ticked row works at the limit too. Groups and friends are counted apart: after ten
    // groups an eleventh is refused, but a friend can still be added.
    if (!m_selectedKeys.removeOne(row.key)) {
        if (selectedCount(row.isGroup()) >= (row.isGroup() ? maxGroups : maxFriends))
            return ToastUtil::show(row.isGroup() ? "最多只能选择10个群聊" : "最多只能选择300个好友");
        m_selectedKeys.append(row.key);
    }
    updateButton();
}

// Takes the row by value, because the list may be refilled while the dialog is open. Only this
// path asks for confirmation; a multiple selection is sent directly.
Task<> ForwardSelectorPage::sendToSingle(ForwardCandidate row)
{
    if (co_await confirmForward(this, m_request, row))
        forwardTo({row.key});
}

Task<> ForwardSelectorPage::forwardTo(QStringList keys)
{
    const auto setSending = [this](bool sending) {
        m_isSending = sending;
        m_button->setEnabled(!sending);
        showCandidates();
    };
    setSending(true);
    // On failure the page stays open with its selection intact, so the user can try again.
    if (co_await ForwardExecution::instance().executeForward(m_request, keys))
        ResponsiveUtil::pop(this);
    else
        setSending(false);
}

} // namespace ondrel
