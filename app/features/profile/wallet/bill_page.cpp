/*
 * Lists the wallet's changes as rows of title, time and signed amount. PagedList calls fetch with
 * a page number; fetch asks MoneyApiService, turns each record into a BillRow through billRowOf
 * and leaves in m_hasMore whether another page may follow. BillList only measures and paints these
 * finished rows, so their wording and formats come from bill_rules.
 */
#include "features/profile/wallet/bill_page.h"

#include "features/profile/wallet/bill_rules.h"
#include "services/api/money_api_service.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr int pageSize = 20;
constexpr int padding = 16;

// 34 is the 14 above and the 14 below that layOut cuts off, plus 6 between title and time. Change
// the two functions together, or the lines collide or drift apart.
int billHeight()
{
    return lineHeight(styles::label) + lineHeight(styles::caption) + 34;
}

struct BillArea {
    QRect title;
    QRect time;
    QRect amount;
};

// The amount takes what its text needs; title and time get the rest. In a row 360 wide the inner
// width is 328; an amount text of 58 gets 60, and 328 - 60 - 12 leaves 256 for the left side. The
// + 1 terms are there because right() and bottom() of a QRect name the last pixel inside it.
BillArea layOut(const BillRow& bill, const QRect& area)
{
    const QRect inner = area.adjusted(padding, 14, -padding, -14);
    const int amountWidth = textWidth(bill.amount, styles::subtitle) + 2;
    const int left = inner.width() - amountWidth - 12;
    return {.title = {inner.left(), inner.top(), left, lineHeight(styles::label)},
            .time = {inner.left(), inner.bottom() - lineHeight(styles::caption) + 1, left, lineHeight(styles::caption)},
            .amount = {inner.right() - amountWidth + 1, inner.top(), amountWidth, inner.height()}};
}

} // namespace

class BillList : public ItemList<BillPage::Item> {
public:
    BillList() : ItemList("账单列表") {}

protected:
    QString keyOf(const BillRow& bill) const override { return bill.key; }

    int heightOf(const BillRow&) const override { return billHeight(); }

    void paintItem(QPainter& painter, const BillRow& bill, const RowState& state) override
    {
        const BillArea at = layOut(bill, state.area);
        paintText(painter, at.title, bill.title, styles::label);
        paintText(painter, at.time, bill.time, styles::caption);
        paintText(painter, at.amount, bill.amount, styles::subtitle.in(bill.income ? colors::danger : colors::text),
                  Qt::AlignRight | Qt::AlignVCenter);
        // The line that parts it from the next one.
        painter.fillRect(QRect(state.area.left(), state.area.bottom(), state.area.width(), 1),
                         QColor(palette::billPage::divider));
    }

    QList<PaintedPart> partsOf(const BillRow& bill, const QRect& area) const override
    {
        // The same layout as in paintItem, so the places reported are the places painted.
        const BillArea at = layOut(bill, area);
        return {{bill.title, at.title}, {bill.time, at.time}, {bill.amount, at.amount}};
    }
};

BillPage::BillPage() : m_list(new BillList)
{
    setAppBar(new CustomAppBar("账单"));
    m_pages = new PagedList<Item>(m_list, {.fetch = [this](int page) { return fetch(page); },
                                           .pageSize = pageSize,
                                           .hasMore = [this](qsizetype) { return m_hasMore; },
                                           .emptyText = "暂无账单记录",
                                           .emptyPicture = "assets/images/default/data_empity.png",
                                           // The error's toast tells a failure; the page shows none of its own.
                                           .quietFailure = true,
                                           .look = AppRefreshIndicator::Look::Texts});
    setBody(m_pages);
}

Task<QList<BillPage::Item>> BillPage::fetch(int page)
{
    const Json answer = co_await MoneyApiService::pageBills(page);
    const Json records = answer["records"].orElse(QJsonArray());
    if (!answer.isObject() || !records.isArray())
        throw std::runtime_error("账单数据格式错误");
    QList<Item> rows;
    // Counts within one page only, so the page number goes in front: the first record of page 2
    // gets "2-0" and can't clash with "1-0".
    int index = 0;
    for (const Json& record : records.items())
        rows.append(billRowOf(record, QString("%1-%2").arg(page).arg(index++)));
    // After a refresh a further page is always asked for; after a short later page the list ends.
    m_hasMore = page == 1 || records.items().size() >= pageSize;
    co_return rows;
}

} // namespace ondrel
