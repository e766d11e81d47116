/*
 * Turns one order from the server into the finished texts of its card, with a fallback for the
 * fields that may be absent.
 */
#include "features/mall/pages/vip_orders.h"

#include "core/common/time_util.h"

namespace ondrel::vipOrders {

Status statusOf(const Json& status)
{
    constexpr const char* texts[] = {"待支付", "支付成功", "已关闭", "已退款", "已取消"};
    const qint64 code = parseInteger(status.text()).value_or(0);
    // Keeps the lookup below inside the array: -1 and 5 both end here.
    if (code < 0 || code >= qint64(std::size(texts)))
        return {"未知状态"};
    return {texts[code], code == 1};
}

Row rowOf(const Json& order, int index)
{
    const qint64 months = parseInteger(order["durationMonths"].text()).value_or(0);
    const QString orderNo = order["orderNo"].text("-");
    // Orders without a number share "-", yet the position keeps their keys apart: "0:-" and "1:-".
    // An amount of 12.5 is shown as "¥12.50".
    return {.key = QString::number(index) + ':' + orderNo,
            .title = order["memberName"].text("VIP会员"),
            .status = statusOf(order["status"]),
            .duration = months > 0 ? QString::number(months) + " 个月" : QString(),
            .orderNo = orderNo,
            .time = TimeUtil::formatFriendlyTime(order["createTime"]),
            .amount = "¥" + QString::number(order["amount"].number(), 'f', 2)};
}

} // namespace ondrel::vipOrders
