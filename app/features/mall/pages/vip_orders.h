#pragma once

#include "core/common/json.h"

/// The membership orders of the order record, without widgets.
namespace ondrel::vipOrders {

struct Status {
    QString text;
    /// Only a paid order is shown in blue.
    bool paid = false;
};

/// 0 "待支付", 1 "支付成功", 2 "已关闭", 3 "已退款", 4 "已取消", else "未知状态"; a status that is no number is 0.
Status statusOf(const Json& status);

/// One card, as it is shown.
struct Row {
    QString key;
    QString title;
    Status status;
    /// "3 个月", or empty when the order tells no duration.
    QString duration;
    QString orderNo;
    QString time;
    QString amount;
};

/// `index` tells apart orders that share a number.
Row rowOf(const Json& order, int index);

} // namespace ondrel::vipOrders
