/*
 * Shows the numbers of one category, fetched by name and optional kind, in a scrolling grid. The
 * constructor lays out results, spinner and empty state together, and `present` makes exactly one
 * of them visible. A load runs on opening and again whenever a number is sold.
 */
#include "features/mall/pages/premium_number_category_page.h"

#include "core/common/log.h"
#include "features/mall/widgets/number_grid.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"

namespace ondrel {

PremiumNumberCategoryPage::PremiumNumberCategoryPage(QString name, std::optional<int> beType)
    : m_name(std::move(name)),
      m_beType(beType),
      m_grid(new NumberGrid),
      m_spinner(new Spinner(28, palette::numberGrid::deep))
{
    auto* bar = new CustomAppBar(m_name);
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);
    m_results = new ScrollView(Column{Padding{16, 8, 16, 16}, m_grid, Stretch{}});
    m_empty = numberEmptyState("暂无数据", styles::secondary, "hourglass_empty");
    // The results and the empty state both expand, which works because they are never visible
    // together.
    setBody(Column{Gap{4}, Expanded{m_results}, Aligned{m_spinner, Qt::AlignHCenter}, Expanded{m_empty}, Stretch{}});
    PremiumNumberApiService::numberSold().listen(this, [this] { load(); });
    load();
}

Task<> PremiumNumberCategoryPage::load()
{
    present(true);
    try {
        const Json page = co_await PremiumNumberApiService::fetchBeautifulPage(m_beType, m_name);
        NumberSection section = sectionOfPage(page);
        for (const Json& record : page["records"].items())
            debugLog("[PremiumNumberCategoryPage] %1", record.encode());
        // The request above carries an absent kind as absent; the grid needs a plain number and
        // gets 0.
        m_grid->setSections({std::move(section)}, m_beType.value_or(0));
    } catch (const std::exception& error) {
        // The grid is untouched after a failure, so earlier tiles come back; on a first load the
        // empty state appears.
        debugLog("Error loading category numbers: %1", errorText(error));
    }
    // Stands after the try block so that the spinner goes away on failure too, and after
    // setSections because it asks the grid whether it has tiles.
    present(false);
}

void PremiumNumberCategoryPage::present(bool loading)
{
    m_spinner->setVisible(loading);
    m_results->setVisible(!loading && !m_grid->hasNoTiles());
    m_empty->setVisible(!loading && m_grid->hasNoTiles());
}

} // namespace ondrel
