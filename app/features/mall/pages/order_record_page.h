#pragma once

#include "features/mall/pages/vip_orders.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

template <class Item>
class PagedList;

/// "订单记录": the user's membership orders, as one answer gives them, refreshed by a pull.
class OrderRecordPage : public AppScaffold {
public:
    OrderRecordPage();

    using Item = vipOrders::Row;

private:
    static Task<QList<Item>> loadOrders();

    PagedList<Item>* m_orders;
};

} // namespace ondrel
