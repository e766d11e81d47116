/*
 * Builds an ordinary page with a large error icon and the given text, which moneyDetailPage
 * returns when a route yields no record.
 */
#include "shared/pages/money_detail_route.h"

#include "shared/kit/status_view.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

QWidget* missingMoneyRecordPage(const QString& title, const QString& text)
{
    auto* page = new AppScaffold;
    page->setAppBar(new CustomAppBar(title));
    auto* status = new StatusView;
    status->showEmpty(text, "error_outline", 96);
    page->setBody(status);
    return page;
}

} // namespace ondrel
