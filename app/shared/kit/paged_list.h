#pragma once

#include "shared/kit/app_refresh_indicator.h"
#include "shared/kit/list_status.h"
#include "shared/kit/list_view.h"
#include "shared/kit/status_view.h"

namespace ondrel {

/// An `ItemList` that fills itself page by page, with refresh, load-more and its loading, empty and error states. Only
/// the newest request's answer counts.
template <class Item>
class PagedList : public AppRefreshIndicator {
public:
    struct Source {
        /// Pages count from 1; a page shorter than `pageSize` is the last, unless `hasMore` says otherwise.
        std::function<Task<QList<Item>>(int page)> fetch;
        int pageSize = 20;
        /// Whether a further page follows, given the rows now listed; for answers that tell how many there are.
        std::function<bool(qsizetype listed)> hasMore;
        /// Load-more was asked for after the last page.
        std::function<void()> onEnd;
        QString emptyText = "暂无数据";
        /// An illustration's asset path or a Material icon.
        QString emptyPicture = "inbox";
        /// A failed first load shows the empty state instead of the error, for callers whose error toast tells it.
        bool quietFailure = false;
        /// Every load, a refresh too, shows the spinner in place of the rows: for lists that one answer fills whole.
        bool spinnerWhileLoading = false;
        /// A refresh asked for while a load runs ends at once and leaves that load be, for lists whose loads must
        /// never overlap; otherwise it cuts the load short.
        bool ignoresRefreshWhileLoading = false;
        Look look = Look::BallPulse;
        Pull pull = {};
    };

    PagedList(ItemList<Item>* list, Source source) : PagedList(list, new StatusView(list), std::move(source)) {}

    Task<> reload()
    {
        if (m_loading && m_source.ignoresRefreshWhileLoading)
            co_return;
        co_await load(1);
    }

    /// Rows to show, such as the kept ones, until the first answer has come; after it they are ignored.
    void seed(QList<Item> items)
    {
        if (m_answered || items.isEmpty())
            return;
        m_list->setItems(std::move(items));
        showStatus();
    }

private:
    PagedList(ItemList<Item>* list, StatusView* status, Source source)
        : AppRefreshIndicator(list, status), m_list(list), m_status(status), m_source(std::move(source))
    {
        ballPulseHeader([this] { return reload(); });
        ballPulseFooter([this] { return loadMore(); });
        setLook(m_source.look);
        setPull(m_source.pull);
        reload();
    }

    Task<> loadMore()
    {
        if (m_nextPage)
            co_await load(*m_nextPage);
        else if (m_source.onEnd && m_answered && !m_loading)
            m_source.onEnd();
    }

    Task<> load(int page)
    {
        co_await m_request.restart();
        // A load that this one cut short gives back the page it took, so that a failure here does not end the list.
        if (m_takenPage)
            m_nextPage = std::exchange(m_takenPage, std::nullopt);
        const auto retryPage = std::exchange(m_nextPage, std::nullopt);
        m_takenPage = retryPage;
        m_loading = true;
        m_error.clear();
        showStatus();
        try {
            const QList<Item> fetched = co_await m_source.fetch(page);
            m_answered = true;
            m_takenPage.reset();
            m_list->setItems(page == 1 ? fetched : m_list->items() + fetched);
            if (m_source.hasMore ? m_source.hasMore(m_list->items().size()) : fetched.size() >= m_source.pageSize)
                m_nextPage = page + 1;
            setPageResult(fetched.size() >= m_source.pageSize, m_nextPage.has_value());
        } catch (const std::exception& error) {
            // Seeded rows stand for page 1 until it has come: load-more asks for it, and its answer replaces them.
            m_nextPage = !m_answered && !m_list->items().isEmpty() ? std::optional(1) : retryPage;
            m_takenPage.reset();
            setLoadFailed();
            // A failure leaves the rows that are shown.
            if (m_list->items().isEmpty() && !m_source.quietFailure)
                m_error = errorText(error);
        }
        m_loading = false;
        showStatus();
    }

    void showStatus()
    {
        const bool rowsShown = !m_list->items().isEmpty() && !(m_loading && m_source.spinnerWhileLoading);
        switch (statusOf({m_loading, rowsShown, m_error})) {
        case ListStatus::Loading: return m_status->showLoading();
        case ListStatus::Empty: return m_status->showEmpty(m_source.emptyText, m_source.emptyPicture);
        case ListStatus::Error: return m_status->showError(m_error, [this] { reload(); });
        case ListStatus::Content: return m_status->showContent();
        }
    }

    ItemList<Item>* m_list;
    StatusView* m_status;
    Source m_source;
    std::optional<int> m_nextPage;
    /// The page that the running load took, until it has an answer.
    std::optional<int> m_takenPage;
    bool m_loading = false;
    bool m_answered = false;
    QString m_error;
    TaskScope m_request;
};

} // namespace ondrel
