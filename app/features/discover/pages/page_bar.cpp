/*
 * Makes an app bar whose back arrow pops the given page through `ResponsiveUtil`, without a
 * result.
 */
#include "features/discover/pages/page_bar.h"

#include "shared/navigation/responsive_util.h"

namespace ondrel {

CustomAppBar* discoverBar(QWidget* page, const QString& title)
{
    auto* bar = new CustomAppBar(title);
    bar->setOnBack([page] { ResponsiveUtil::pop(page); });
    return bar;
}

} // namespace ondrel
