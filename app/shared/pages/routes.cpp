/*
 * Maps the shared paths to their pages and supplies the page for unknown ones. The small builders
 * unpack what a request carries, from its extra data or its query, before they construct the page.
 */
#include "shared/pages/routes.h"

#include "shared/kit/text.h"
#include "shared/pages/camera_capture_page.h"
#include "shared/pages/qr_login_confirm_page.h"
#include "shared/pages/rich_text_agreement_page.h"
#include "shared/pages/scan_qr_page.h"
#include "shared/pages/splash_page.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

namespace {

QWidget* qrConfirm(const RouteRequest& request)
{
    // The extra is either the bare code as text or an object such as ScanQrPage passes, with
    // "qrCode" and, after a failed scan, "error".
    const Json extra = request.extra.json();
    return new QrLoginConfirmPage((extra.isText() ? extra : extra["qrCode"]).text(), extra["error"].optText());
}

QWidget* agreement(const RouteRequest& request)
{
    // A request without a title gets a default one, shorter inside a pane.
    return new RichTextAgreementPage(request.query["title"].text(request.inPane ? "协议" : "协议内容"),
                                     request.query["key"].text());
}

} // namespace

QWidget* unknownRoutePage(const Path& route)
{
    auto* page = new AppScaffold({.backgroundColor = colors::pane});
    page->setAppBar(new CustomAppBar({}));
    auto* words = new Text("未知路由: " + route.path(), styles::secondary, centered);
    // The bottom padding is as high as the app bar, to balance the bar above the words.
    page->setBody(Column{Padding{24, 0, 24, CustomAppBar::barHeight}, words});
    return page;
}

RouteTable sharedRoutes()
{
    // Other pages use these paths as literals, for example "/scan_qr" and "/qr_confirm", so a
    // renamed path must be changed there too.
    return {
        {"/splash", plainPage<SplashPage>, Transition::None},
        {"/scan_qr", plainPage<ScanQrPage>},
        {"/qr_confirm", qrConfirm},
        {"/agreement", agreement},
        {"/camera_capture", plainPage<CameraCapturePage>},
    };
}

} // namespace ondrel
