#pragma once

#include "features/profile/wallet/bill_rules.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class BillList;
template <class Item>
class PagedList;

/// "账单": the changes of the coin wallet, newest first, 20 a page.
class BillPage : public AppScaffold {
public:
    BillPage();

    using Item = BillRow;

private:
    Task<QList<Item>> fetch(int page);

    BillList* m_list;
    PagedList<Item>* m_pages;
    /// A page after the first asks for the next only when it was full.
    bool m_hasMore = true;
};

} // namespace ondrel
