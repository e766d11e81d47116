#include "shared/pages/routes.h"

#include "shared/pages/camera_capture_page.h"
#include "shared/pages/qr_login_confirm_page.h"
#include "shared/pages/rich_text_agreement_page.h"
#include "shared/pages/scan_qr_page.h"
#include "shared/pages/splash_page.h"

namespace ondrel {

namespace {

QWidget* qrConfirm(const RouteRequest& request)
{
    const Json extra = request.extra.json();
    return new QrLoginConfirmPage((extra.isText() ? extra : extra["qrCode"]).text(), extra["error"].optText());
}

QWidget* agreement(const RouteRequest& request)
{
    return new RichTextAgreementPage(request.query["title"].text(request.inPane ? "协议" : "协议内容"),
                                     request.query["key"].text());
}

} // namespace

RouteTable sharedRoutes()
{
    return {
        {"/splash", plainPage<SplashPage>, Transition::None},
        {"/scan_qr", plainPage<ScanQrPage>},
        {"/qr_confirm", qrConfirm},
        {"/agreement", agreement},
        {"/camera_capture", plainPage<CameraCapturePage>},
    };
}

} // namespace ondrel
