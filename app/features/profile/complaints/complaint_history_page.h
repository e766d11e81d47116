#pragma once

#include "shared/widgets/window/app_scaffold.h"

#include <array>

class QStackedWidget;

namespace ondrel {

class ComplaintCards;
class Json;
class Tabs;
template <class Item>
class PagedList;

/// "我的投诉": the complaints under review and those processed, each tab paged by the last record's id. A tab loads the
/// first time it is shown.
class ComplaintHistoryPage : public AppScaffold {
public:
    ComplaintHistoryPage();

private:
    void show(int tab);
    Task<QList<Json>> fetch(int tab, int page);

    Tabs* m_tabs;
    QStackedWidget* m_stack;
    std::array<ComplaintCards*, 2> m_cards{};
    std::array<PagedList<Json>*, 2> m_paged{};
};

} // namespace ondrel
