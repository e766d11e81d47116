/*
 * Loads an HTML text by its key and shows it in one of two ways. The page starts with a loading
 * view, and fetchContent either turns that view into an empty notice or replaces it with a
 * Responsive body. On desktop, or where no web view can be created, the HTML becomes native
 * selectable paragraphs; otherwise a web view shows it as a document.
 */
#include "shared/pages/rich_text_agreement_page.h"

#include "services/api/system_config_api_service.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/selectable_text.h"
#include "shared/kit/status_view.h"
#include "shared/navigation/responsive_util.h"
#include "shared/pages/agreement_text.h"
#include "shared/widgets/web_view.h"

namespace ondrel {

namespace {

constexpr ThemeColor background = colors::plainPage;

QWidget* buildHtmlContent(const QString& html)
{
    const auto paragraphs = AgreementText::paragraphs(html);
    // HTML that is not empty can still yield no paragraphs, so this case needs its own notice
    // besides the one in fetchContent.
    if (paragraphs.isEmpty()) {
        auto* status = new StatusView;
        status->showEmpty("暂无协议内容", "description");
        return status;
    }
    Column column{Padding{20, 18}, Spacing{14}};
    for (const auto& [text, isHeading] : paragraphs)
        column.add(selectableText(text, isHeading ? styles::subtitle : styles::body.in(colors::text.faded(0.72))));
    // The closing Stretch takes up spare height, so a short text stays at the top. The width limit
    // is inside the ScrollView, which itself may fill the page.
    return new ScrollView(limitedWidth(column.add(Stretch{}).toWidget(), 680));
}

QWidget* buildContent(const QString& html, bool desktop)
{
    WebView* view = desktop ? nullptr : WebView::create();
    if (!view)
        return buildHtmlContent(html);
    // This is the only place that sets the HTML. Each change of the theme builds the document
    // again for light or dark.
    Theme::revision().watch(view, [view, html] { view->setHtml(AgreementText::document(html, Theme::isDark())); });
    return view;
}

} // namespace

RichTextAgreementPage::RichTextAgreementPage(const QString& title, const QString& configKey)
    : AppScaffold({.backgroundColor = background, .constrainOnDesktop = false})
{
    auto* status = new StatusView;
    status->showLoading();
    setAppBar(new CustomAppBar(title, background));
    setBody(status);
    fetchContent(configKey, status);
}

// Takes the key by value because the coroutine can outlive the constructor's reference argument.
Task<> RichTextAgreementPage::fetchContent(QString configKey, StatusView* status)
{
    const QString html = co_await SystemConfigApiService::getValueByKey(configKey);
    if (html.isEmpty())
        status->showEmpty("暂无内容", "description");
    else
        setBody(new Responsive([html](bool desktop) { return buildContent(html, desktop); }));
}

} // namespace ondrel
