#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class IconButton;
class NumberChipRow;
class NumberGrid;
class Spinner;
class Text;
class TextField;

/// Searches the numbers on sale as the user types, of one kind or of all ("全部"): before anything is typed the first
/// numbers of the kind stand as "热门推荐". Only the answer to the latest search is shown.
class PremiumNumberSearchPage : public AppScaffold {
public:
    /// None selects "全部"; a kind other than 0 to 2 selects no chip and is asked for as it is.
    explicit PremiumNumberSearchPage(std::optional<int> beType);

private:
    QWidget* header();
    void choose(int beType);
    Task<> search();
    void present();

    /// -1 for all kinds, which sends none.
    int m_beType;
    QString m_keyword;
    bool m_loading = true;
    TextField* m_field;
    IconButton* m_clear;
    NumberChipRow* m_chips;
    Text* m_title;
    NumberGrid* m_grid;
    QWidget* m_results;
    Spinner* m_spinner;
    QWidget* m_empty;
    TaskScope m_search;
};

} // namespace ondrel
