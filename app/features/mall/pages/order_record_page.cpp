/*
 * Shows the user's orders as painted cards in a list that can be pulled to refresh. The page hands
 * its list a fetch that turns one service answer into rows, and the list draws a row without child
 * widgets. A single layout function yields the rectangles for painting, for the reported text
 * parts and for the row height, so these three agree as long as geometry is changed there and
 * nowhere else.
 */
#include "features/mall/pages/order_record_page.h"

#include "services/api/group_api_service.h"
#include "shared/kit/paged_list.h"
#include "shared/kit/paint.h"
#include "shared/theme/palette.h"

namespace ondrel {

namespace {

constexpr int margin = 16;
constexpr int padding = 16;
constexpr int rowGap = 8;
constexpr TextStyle infoStyle{14, colors::secondaryText};

// Includes the gap below the line, so the last line already leaves 8 pixels before the divider's
// own offset.
int infoHeight()
{
    return lineHeight(infoStyle) + rowGap;
}

struct InfoLine {
    QString label;
    QString value;
};

// Gives two lines, or three when the order has a duration, which is why card heights differ. The
// payment method is fixed text and not read from the order.
QList<InfoLine> infoLinesOf(const vipOrders::Row& order)
{
    QList<InfoLine> lines;
    if (!order.duration.isEmpty())
        lines.append(InfoLine{"购买时长：", order.duration});
    lines.append(InfoLine{"支付方式：", "余额支付"});
    lines.append(InfoLine{"订单编号：", order.orderNo});
    return lines;
}

// The rectangles of one card, in the coordinates of the row they were laid out from.
struct CardArea {
    QRect card;
    QRect title;
    QRect status;
    /// The label and the value of each line.
    QList<std::pair<QRect, QRect>> lines;
    int divider = 0;
    QRect time;
    QRect amount;
};

// Works downwards from the top of the row: title and status, the info lines, the divider, then
// time and amount. Vertical positions never depend on the row's width or height, which cardHeight
// relies on.
CardArea layOut(const vipOrders::Row& order, const QRect& row)
{
    CardArea at;
    // Half the gap goes above and half below, so neighbouring cards stand 8 pixels apart.
    at.card = row.adjusted(margin, rowGap / 2, -margin, -rowGap / 2);
    const QRect inner = at.card.adjusted(padding, padding, -padding, -padding);
    const int statusWidth = textWidth(order.status.text, styles::body) + 2;
    const int titleHeight = lineHeight(styles::subtitle);
    at.title = {inner.left(), inner.top(), inner.width() - statusWidth - 8, titleHeight};
    // QRect::right() is left + width - 1, hence the + 1. In a row 400 wide the inner area spans 32
    // to 367, and a status 50 wide starts at 318 and ends exactly at 367.
    at.status = {inner.right() - statusWidth + 1, inner.top(), statusWidth, titleHeight};
    int top = inner.top() + titleHeight + 10;
    for (const InfoLine& line : infoLinesOf(order)) {
        const int labelWidth = textWidth(line.label, infoStyle) + 1;
        at.lines.append({QRect(inner.left(), top, labelWidth, lineHeight(infoStyle)),
                         QRect(inner.left() + labelWidth, top, inner.width() - labelWidth, lineHeight(infoStyle))});
        top += infoHeight();
    }
    // With the 8 pixels left by the last line this makes 12 above the divider, matching the 12
    // from the divider to the bottom row.
    at.divider = top + 4;
    const int amountWidth = textWidth(order.amount, styles::subtitle) + 2;
    const int bottom = at.divider + 12;
    at.time = {inner.left(), bottom, inner.width() - amountWidth - 8, titleHeight};
    at.amount = {inner.right() - amountWidth + 1, bottom, amountWidth, titleHeight};
    return at;
}

int cardHeight(const vipOrders::Row& order)
{
    // The row passed in is a dummy: 400 is arbitrary and the height of 0 is not used, as the
    // amount's bottom edge follows from the top alone. QRect::bottom() is one short of the real
    // edge, hence + 1; then come the card's padding and the lower half gap. With a title height of
    // 24, an info line of 20 and three lines this gives 66 + 2 * 24 + 3 * 28 = 198.
    return layOut(order, {0, 0, 400, 0}).amount.bottom() + 1 + padding + rowGap / 2;
}

} // namespace

class OrderList : public ItemList<OrderRecordPage::Item> {
public:
    OrderList() : ItemList("订单列表") {}

protected:
    QString keyOf(const vipOrders::Row& order) const override { return order.key; }

    int heightOf(const vipOrders::Row& order) const override { return cardHeight(order); }

    void paintItem(QPainter& painter, const vipOrders::Row& order, const RowState& state) override
    {
        // Laid out afresh on each paint from the row's current area, so a resize needs no stored
        // geometry to be updated.
        const CardArea at = layOut(order, state.area);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRounded(painter, at.card, 12, colors::card);
        paintText(painter, at.title, order.title, styles::subtitle);
        const ThemeColor statusColor =
            order.status.paid ? palette::orderRecordPage::paid : palette::orderRecordPage::unpaid;
        paintText(painter, at.status, order.status.text, styles::body.in(statusColor), Qt::AlignRight);
        // The same call fed layOut, so `lines` and `at.lines` have equal length and order; the
        // shared index depends on that.
        const QList<InfoLine> lines = infoLinesOf(order);
        for (qsizetype index = 0; index < lines.size(); ++index) {
            paintText(painter, at.lines[index].first, lines[index].label, infoStyle);
            paintText(painter, at.lines[index].second, lines[index].value, infoStyle);
        }
        painter.fillRect(QRect(at.card.left() + padding, at.divider, at.card.width() - 2 * padding, 1),
                         QColor(colors::divider));
        paintText(painter, at.time, order.time, styles::secondary);
        paintText(painter, at.amount, order.amount, styles::subtitle, Qt::AlignRight);
    }

    // The texts and places must follow paintItem: something newly painted there has to be added
    // here as well.
    QList<PaintedPart> partsOf(const vipOrders::Row& order, const QRect& area) const override
    {
        const CardArea at = layOut(order, area);
        QList<PaintedPart> parts{{order.title, at.title}, {order.status.text, at.status}};
        const QList<InfoLine> lines = infoLinesOf(order);
        // Label and value are reported as one text, placed at the value's rectangle.
        for (qsizetype index = 0; index < lines.size(); ++index)
            parts.append({lines[index].label + lines[index].value, at.lines[index].second});
        parts.append({{order.time, at.time}, {order.amount, at.amount}});
        return parts;
    }
};

OrderRecordPage::OrderRecordPage()
{
    setAppBar(new CustomAppBar("订单记录"));
    // The page number is ignored because the answer is not paged; a constant false from hasMore
    // keeps the list from asking for a second page, which would bring the same orders again.
    m_orders = new PagedList<Item>(new OrderList, {.fetch = [](int) { return loadOrders(); },
                                                   .hasMore = [](qsizetype) { return false; },
                                                   .emptyText = "暂无订单记录",
                                                   .emptyPicture = "assets/images/default/data_empity.png",
                                                   // The HTTP layer's toast tells a failure.
                                                   .quietFailure = true,
                                                   .look = AppRefreshIndicator::Look::Texts,
                                                   // One answer is the whole list: no paging, no "no more".
                                                   .pull = {.refreshAt = 70, .wholeList = true, .tellsFailure = true}});
    setBody(m_orders);
}

Task<QList<OrderRecordPage::Item>> OrderRecordPage::loadOrders()
{
    // Nothing is caught here, so a failed request passes on to the list that awaits the rows
    // instead of looking like an empty answer.
    const QJsonArray orders = co_await GroupApiService::userOrders();
    QList<Item> rows;
    // Rows keep the order of the answer, and rowOf gets the position along with the record.
    for (int index = 0; index < orders.size(); ++index)
        rows.append(vipOrders::rowOf(orders[index], index));
    co_return rows;
}

} // namespace ondrel
