#include "features/auth/qr_login_panel.h"

#include "features/auth/sign_in.h"
#include "shared/kit/buttons.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/theme/palette.h"
#include "shared/widgets/images/base64_image.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

// The box is white in both themes.
using palette::qrLoginPanel::ink;
constexpr ThemeColor blue = colors::brand;

QWidget* notice(Icon* icon, Text* first, Text* second = nullptr)
{
    return Column{Spacing{4}, Centered{icon}, Centered{first}, Centered{second}}.toWidget();
}

} // namespace

QrLoginPanel::QrLoginPanel()
    : m_hint(new Text({}, styles::secondary, centered)),
      m_box(new Pressable("登录二维码", {}, 12)),
      m_validity(new Text({}, styles::secondary, {.align = Qt::AlignHCenter})),
      m_refresh(new Button("刷新二维码", [this] { fetchQrCode(); },
                           {.kind = ButtonKind::Plain, .height = 30, .textSize = 13, .icon = "refresh"}))
{
    m_box->setOnTap([this] { fetchQrCode(); });
    Column{new Text("扫码登录", styles::title, centered),
           Gap{6},
           m_hint,
           Gap{22},
           Centered{sized(new Surface({colors::white, 12, colors::outline}, Row{m_box}), 180, 180)},
           Gap{14},
           sized(Row{Stretch{}, m_validity, m_refresh, Stretch{}}.toWidget(), -1, 32)}
        .attachTo(this);
    fetchQrCode();
}

Task<> QrLoginPanel::fetchQrCode()
{
    m_timers.cancel();
    co_await m_code.restart();
    setStatus({});
    try {
        const Json reply = co_await AuthApiService::generateQrCode();
        m_picture = co_await Base64Image::decode(reply["qrImage"].text());
        setStatus("WAITING");
        countDown();
        poll({reply["qrCode"].text(), reply["pollToken"].text()});
    } catch (const std::exception&) {
        setStatus("EXPIRED");
        ToastUtil::show("获取二维码失败，请重试");
    }
}

Task<> QrLoginPanel::countDown()
{
    co_await bindTo(&m_timers);
    for (int remainingSeconds = 300; remainingSeconds >= 0; --remainingSeconds) {
        m_validity->setText(QString("有效期剩 %1 秒").arg(remainingSeconds));
        m_validity->setTextStyle(styles::secondary.in(remainingSeconds >= 30 ? colors::primary : colors::danger));
        co_await delay(scaled(1s));
    }
    setStatus("EXPIRED");
    m_timers.cancel();
}

Task<> QrLoginPanel::poll(QrCode qr)
{
    co_await bindTo(&m_timers);
    Json answer;
    while (m_qrStatus != u"CONFIRMED" && m_qrStatus != u"EXPIRED") {
        co_await delay(scaled(2s));
        answer = co_await orElse(AuthApiService::checkQrCodeStatus(qr.code, qr.pollToken));
        if (const QString status = answer["status"].text(); !status.isEmpty() && status != m_qrStatus)
            setStatus(status);
    }
    m_timers.cancel();
    if (m_qrStatus == u"CONFIRMED")
        exchange(qr, answer["authCode"].text());
}

Task<> QrLoginPanel::exchange(QrCode qr, QString authCode)
{
    if (authCode.isEmpty())
        co_return ToastUtil::show("登录授权码校验失败，请重新扫码");
    co_await bindTo(&m_code);
    const Json result = co_await AuthApiService::exchangeQrCode(qr.code, qr.pollToken, authCode);
    if (co_await handleLoginResult(this, result, {}))
        finishSignIn("登录成功！");
}

void QrLoginPanel::setStatus(const QString& status)
{
    m_qrStatus = status;
    m_hint->setText(status == u"SCANNED" ? "已扫码，请在手机上确认登录" : "请使用Ondrel手机客户端扫描二维码");
    m_validity->setVisible(status == u"WAITING");
    m_refresh->setVisible(status != u"WAITING");
    m_box->setEnabled(status == u"EXPIRED");
    Row{Centered{boxContent()}}.attachTo(m_box);
}

QWidget* QrLoginPanel::boxContent() const
{
    if (m_qrStatus.isEmpty())
        return new Spinner(28, blue);
    if (m_qrStatus == u"EXPIRED")
        return notice(new Icon("refresh", 40, ink.faded(0.5)), new Text("二维码已过期", {13, ink}),
                      new Text("点击刷新", TextStyle{12, blue}.bold()));
    if (m_qrStatus == u"SCANNED")
        return notice(new Icon("check_circle", 60, blue), new Text("扫码成功", styles::subtitle.in(ink)));

    auto* code = new Base64Image(m_picture, {150, 150});
    auto* logo = new AssetImage("assets/images/default/logo.png", {28, 28});
    Row{Centered{sized(new Surface({colors::white, 6}, Row{Centered{logo}}), 32, 32)}}.attachTo(code);
    return code;
}

} // namespace ondrel
