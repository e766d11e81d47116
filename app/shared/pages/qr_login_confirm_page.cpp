/*
 * Serves two cases with one layout: a scanned code that waits for the user's consent, and one that
 * was refused. The constructor picks texts, colours and the actions of both buttons by whether
 * there is an `error`. Confirming and cancelling each send the code to the server and then lead to
 * the home route, sharing one busy flag so that only one of them runs at a time.
 */
#include "shared/pages/qr_login_confirm_page.h"

#include "services/auth/auth_api_service.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/bouncing_button.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

QrLoginConfirmPage::QrLoginConfirmPage(QString qrCode, const std::optional<QString>& error)
    : AppScaffold({.showTopBackground = true, .topBackgroundHeightFactor = 0.3}), m_qrCode(std::move(qrCode))
{
    const Action first = error ? Action([this] { replacePage(this, "/scan_qr"); }) : [this] { handleConfirm(); };
    const Action second = error ? Action([] { routerProvider().go("/"); }) : [this] { handleCancel(); };
    auto* bar = new CustomAppBar(error ? "扫码失败" : "确认登录");
    // The close button does the same as the second button, so leaving this way also cancels the
    // pending login instead of just dropping the page.
    bar->setOnBack(second, "close");
    setAppBar(bar);

    const QString question = "请确认是否在网页端/桌面端登录您的账号？为了保障您的账号安全，请确认是您本人的操作。";
    setBody(Column{
        Padding{32, 0, 32, 40}, Spacing{14}, Stretch{2},
        Centered{emblem(error ? "error_outline" : "desktop_windows", error ? colors::danger : colors::primary, 112)},
        Gap{12}, new Text(error ? "扫码登录失效" : "Ondrel网页版登录确认", TextStyle{20}.bold(), centered),
        new Text(error.value_or(question), styles::body.in(colors::secondaryText), {6, Qt::AlignHCenter}),
        error ? new Text("此二维码已失效，请在电脑端刷新二维码后重新扫描。", styles::caption.in(colors::hint), centered)
              : nullptr,
        Stretch{3}, new BouncingButton(error ? "重新扫码" : "确认登录", first, 50),
        new Button(error ? "返回首页" : "取消登录", second,
                   {.kind = ButtonKind::Neutral, .height = 50, .textSize = 16, .pressedScale = 0.95})});
}

Task<> QrLoginConfirmPage::handleConfirm()
{
    if (std::exchange(m_isBusy, true))
        co_return;
    // Frees the buttons again if the request throws. In that case the toast and the route change
    // below are skipped, and the user can try once more.
    const Finally idle(this, [this] { m_isBusy = false; });
    const LoadingOverlay busy("正在确认…");
    co_await AuthApiService::confirmQrCode(m_qrCode);
    ToastUtil::show("登录成功");
    routerProvider().go("/");
}

Task<> QrLoginConfirmPage::handleCancel()
{
    if (std::exchange(m_isBusy, true))
        co_return;
    const LoadingOverlay busy("正在取消…");
    // A failed cancellation only loses the toast. The page is left either way, which is why the
    // busy flag is not reset here.
    if (co_await succeeds(AuthApiService::cancelQrCode(m_qrCode)))
        ToastUtil::show("已取消登录");
    routerProvider().go("/");
}

} // namespace ondrel
