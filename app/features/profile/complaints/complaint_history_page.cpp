#include "features/profile/complaints/complaint_history_page.h"

#include "core/common/error.h"
#include "features/profile/complaints/complaint_cards.h"
#include "features/profile/complaints/complaint_codes.h"
#include "services/api/complaint_api_service.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/tabs.h"
#include "shared/widgets/toast_util.h"

#include <QStackedWidget>

namespace ondrel {

namespace {

/// The server sends pages of ten; a shorter one is the last.
constexpr int pageSize = 10;

} // namespace

ComplaintHistoryPage::ComplaintHistoryPage() : m_tabs(new Tabs({"处理中", "已处理"})), m_stack(new QStackedWidget)
{
    setAppBar(new CustomAppBar("我的投诉"));
    setBody(Column{Row{Padding{8, 0}, m_tabs}, Expanded{m_stack}});
    m_tabs->current.listen(this, [this](int tab) { show(tab); });
    show(0);
}

void ComplaintHistoryPage::show(int tab)
{
    // Each tab has a list of its own, made when it is first shown, so a load of one never holds up the other.
    if (!m_paged[tab]) {
        m_cards[tab] = new ComplaintCards(tab == 0 ? "处理中的投诉" : "已处理的投诉", tab == 1);
        m_paged[tab] = new PagedList<Json>(m_cards[tab], {.fetch = [this, tab](int page) { return fetch(tab, page); },
                                                          .pageSize = pageSize,
                                                          .onEnd = [] { ToastUtil::show("没有更多数据了"); },
                                                          .emptyText = "暂无投诉记录",
                                                          .emptyPicture = "assets/images/default/data_empity.png"});
        m_stack->addWidget(m_paged[tab]);
    }
    m_stack->setCurrentWidget(m_paged[tab]);
}

Task<QList<Json>> ComplaintHistoryPage::fetch(int tab, int page)
{
    const qint64 cursor = page == 1 ? -1 : complaints::cursorAfter(m_cards[tab]->items());
    try {
        co_return co_await ComplaintApiService::getComplaintsPage(cursor, tab + 1);
    } catch (const std::exception& error) {
        ToastUtil::show("加载失败: " + errorText(error));
        throw;
    }
}

} // namespace ondrel
