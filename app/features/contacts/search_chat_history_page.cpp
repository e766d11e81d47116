/*
 * Searches one conversation's stored messages each time the keyword or the tab changes.
 * performSearch() fetches the rows, apply() puts them into the list or the media grid and records
 * their tab, and present() chooses between the prompt, the loading state, the empty state and the
 * results. List and grid share one status view, and just one of them holds results at a time.
 */
#include "features/contacts/search_chat_history_page.h"

#include "features/contacts/chat_history_search.h"
#include "features/contacts/history_results.h"
#include "features/contacts/keyword_field.h"
#include "services/account/account_providers.h"
#include "shared/kit/list_status.h"
#include "shared/kit/status_view.h"
#include "shared/kit/tabs.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/open_chat.h"

#include <QLineEdit>

namespace ondrel {

namespace {

constexpr char emptyPicture[] = "assets/images/default/data_empity.png";

} // namespace

// Members are initialised in the order of their declaration, so m_senders must stay declared
// before m_list, which takes a reference to it, and m_list and m_grid before m_status, which wraps
// both.
SearchChatHistoryPage::SearchChatHistoryPage(const QString& sessionId)
    : m_sessionId(sessionId),
      m_senders(new HistorySenders(sessionId, this)),
      m_field(new KeywordField("搜索聊天内容")),
      m_tabs(new Tabs({"全部", "图片与视频", "文件"}, Tabs::Look::Segmented, 13)),
      m_list(new HistoryResultList(*m_senders)),
      m_grid(new HistoryMediaGrid),
      m_status(new StatusView(Column{Expanded{m_list}, Expanded{m_grid}}.toWidget()))
{
    auto* bar = new CustomAppBar("查找聊天记录");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);
    setBody(Column{Padding{16, 4, 16, 0}, Spacing{10}, m_field, m_tabs, Expanded{m_status}});

    m_list->onTap = [this](const MessageEntity& message) { onTap(message); };
    m_grid->onTap = [this](const MessageEntity& message) { onTap(message); };
    // A change in the senders alters how rows look, not which rows there are, so a repaint is
    // enough.
    m_senders->changed.listen(this, [this] { m_list->viewport()->update(); });
    m_field->changed.listen(this, [this] {
        m_list->setKeyword(keyword());
        performSearch();
    });
    m_tabs->current.listen(this, [this] { performSearch(); });
    present();
    m_field->setFocus();
}

QString SearchChatHistoryPage::keyword() const
{
    return m_field->text().trimmed();
}

Task<> SearchChatHistoryPage::performSearch()
{
    // Only the newest search counts: an older one that ends later neither shows its rows nor ends the loading.
    co_await m_search.restart();
    const int tab = m_tabs->current.get();
    // Without a keyword the first tab has nothing to look for. The media and file tabs do search
    // then, with an empty keyword.
    if (keyword().isEmpty() && tab == int(HistoryTab::All)) {
        apply(tab, {});
        // The search that was just replaced may have left this true.
        m_loading = false;
        present();
        co_return;
    }
    m_loading = true;
    present();
    try {
        apply(tab, co_await ChatHistorySearch::run(currentUserId(), m_sessionId, HistoryTab(tab), keyword()));
    } catch (const std::exception&) {
        // The rows before stay.
    }
    m_loading = false;
    present();
}

void SearchChatHistoryPage::apply(int tab, QList<MessageEntity> results)
{
    // A large list is let go of on the thread pool, where freeing it keeps nothing waiting.
    QList<MessageEntity> before = tab == int(HistoryTab::Media) ? m_grid->messages() : m_list->items();
    if (tab == int(HistoryTab::Media)) {
        m_grid->setMessages(std::move(results));
        m_list->setItems({});
    } else {
        m_list->setItems(std::move(results));
        m_grid->setMessages({});
    }
    // Until here `before` shares the old rows' storage, so replacing them above did not free it on
    // this thread.
    destroyInBackground(std::move(before));
    m_resultsTab = tab;
}

void SearchChatHistoryPage::present()
{
    const int tab = m_tabs->current.get();
    if (keyword().isEmpty() && tab == int(HistoryTab::All))
        return m_status->showEmpty(m_senders->isGroup() ? "快速搜索群聊内容" : "快速搜索聊天内容", "manage_search");
    const bool isGrid = tab == int(HistoryTab::Media);
    // Rows left from another tab do not count. After a switch from all to files the list may still
    // hold the old rows, but m_resultsTab differs, so they are not shown as files.
    const bool hasItems = m_resultsTab == tab && (isGrid ? !m_grid->messages().isEmpty() : !m_list->items().isEmpty());
    switch (statusOf({m_loading, hasItems, {}})) {
    case ListStatus::Loading: return m_status->showLoading();
    case ListStatus::Empty:
    // performSearch() passes on no error text, so a failed search without rows reads like one that
    // found nothing.
    case ListStatus::Error: return m_status->showEmpty("未搜索到与'" + keyword() + "'相关的内容", emptyPicture);
    case ListStatus::Content:
        m_list->setVisible(!isGrid);
        m_grid->setVisible(isGrid);
        return m_status->showContent();
    }
}

void SearchChatHistoryPage::onTap(const MessageEntity& message)
{
    m_field->editor()->clearFocus();
    if (m_tabs->current.get() == int(HistoryTab::Media)) {
        // A media message without a viewer falls through to opening the chat, as a tap on the
        // other tabs does.
        if (const auto viewer = ChatHistorySearch::viewerOf(message)) {
            ResponsiveUtil::push(this, *viewer);
            return;
        }
    }
    if (!m_sessionId.isEmpty())
        openChatFrom(this, m_sessionId);
}

} // namespace ondrel
