#include "features/auth/risk_verification_page.h"

#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/tabs.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/theme/palette.h"
#include "shared/widgets/account/sms_code_button.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

const ButtonStyle mainButton{.height = 46, .textSize = 15};
// On the pale orange of the light theme the warning colour itself is too faint to read.
using palette::riskVerificationPage::statusText;

Row deviceRow(const Json& device)
{
    const QString ip = device["lastLoginIp"].text(), date = device["lastLoginTime"].text().left(10);
    const QString activity = "最近活跃: " + (ip.isEmpty() ? QString() : "IP " + ip) + ' ' + date;
    auto* tag =
        new Surface({colors::success.faded(0.14), 6}, Row{Padding{6, 2}, new Text("受信任", {11, colors::success})});
    return Row{Padding{0, 8}, Spacing{10}, new Icon("smartphone"),
               Expanded{Column{new Text(device["deviceBrand"].text("受信任设备")),
                               ip.isEmpty() && date.isEmpty() ? nullptr : new Text(activity, styles::caption)}},
               Centered{tag}};
}

QWidget* deviceList(const QList<Json>& devices)
{
    if (devices.isEmpty())
        return new Text("当前无可用的受信任旧设备，请使用【短信验证码】方式", styles::secondary, centered);
    Column rows{{deviceRow(devices.first())}};
    for (const Json& device : devices.mid(1))
        rows.add(divider()).add(deviceRow(device));
    auto* list = new ScrollView(rows);
    list->setMaximumHeight(150);
    return list;
}

} // namespace

RiskVerificationPage::RiskVerificationPage(const Json& extra)
    : AppScaffold({.showTopBackground = true}),
      m_riskSessionId(extra["riskData"]["riskSessionId"].text()),
      m_attempt{extra["userName"].text(),
                extra["password"].text(),
                {extra["deviceCode"].text(), extra["deviceBrand"].text()},
                true}
{
    const Json riskData = extra["riskData"];
    const QJsonArray methods = riskData["verifyMethods"].array();
    const bool byOldDevice = methods.contains("OLD_DEVICE"), bySms = methods.contains("SMS_CODE") || !byOldDevice;

    auto* tabs = new Tabs({"短信验证码", "旧设备授权"}, Tabs::Look::Segmented);
    QWidget* sms = buildSmsContent(riskData["maskedPhone"].text());
    QWidget* oldDevice = buildOldDeviceContent(riskData["oldDeviceList"].items());
    const Action help = [] { ToastUtil::show("如有疑问，请通过其他在线设备联系官方客服"); };

    setAppBar(new CustomAppBar("登录保护验证"));
    setBody(new ScrollView(Column{
        Padding{20, 8, 20, 20}, Spacing{12}, Centered{emblem("verified_user", colors::success, 64)},
        new Text("安全身份二次验证", TextStyle{20}.bold(), centered),
        new Text("检测到你的账号正在不受信任的新设备登录\n为保障账号安全，请完成身份确认", styles::secondary, centered),
        Gap{4}, tabs, new Surface(cardStyle, Column{Padding{20}, sms, oldDevice}),
        Centered{linkButton("遇到问题？联系客服", help, 13, colors::secondaryText)}, Stretch{}}));

    tabs->setVisible(bySms && byOldDevice);
    tabs->current.set(bySms ? 0 : 1);
    tabs->current.watch(this, [=, this](int tab) {
        m_oldDevice.cancel();
        sms->setVisible(tab == 0);
        oldDevice->setVisible(tab == 1);
    });
}

Row RiskVerificationPage::buildTrustCheckbox()
{
    auto* box = new CheckBox("将当前设备加入受信任列表", 16);
    m_trustDevice.watch(box, [box](bool trust) { box->setChecked(trust); });
    connect(box, &CheckBox::toggled, this, [this](bool trust) { m_trustDevice.set(trust); });
    return Row{Stretch{}, auth::tickRow(box, 13), Stretch{}};
}

QWidget* RiskVerificationPage::buildSmsContent(const QString& maskedPhone)
{
    TextField* code = auth::codeField("请输入6位验证码");
    code->addTrailing(new SmsCodeButton([this] { return sendRiskSmsCode(); }, {"获取验证码", "s 后重新发送"}));
    auto* submit = new Button("同意并验证登录", {}, mainButton);
    submit->setOnTap([=, this] { submitSmsVerification(code, submit); });
    code->submitted.listen(submit, [submit] { submit->click(); });

    Column content{Spacing{14}};
    if (!maskedPhone.isEmpty())
        content.add(Row{Spacing{4}, new Icon("smartphone", 16), new Text("验证码发送至：", styles::secondary),
                        new Text(maskedPhone, styles::body.bold()), Stretch{}});
    return content.add(code).add(buildTrustCheckbox()).add(submit).toWidget();
}

QWidget* RiskVerificationPage::buildOldDeviceContent(const QList<Json>& devices)
{
    auto* message = new Text({}, styles::secondary.in(statusText), wrapped);
    auto* status = new Surface({colors::warning.faded(0.12), 10},
                               Row{Padding{12, 10}, Spacing{10}, new Spinner(16, colors::warning), Expanded{message}});
    auto* ask = new Button({}, [this] { startOldDeviceVerify(); }, mainButton);
    QWidget* content =
        Column{Spacing{14},
               Row{Spacing{6}, new Icon("devices", 18), Expanded{new Text("在线的受信任旧设备", styles::body.bold())}},
               deviceList(devices),
               status,
               buildTrustCheckbox(),
               ask}
            .toWidget();
    m_statusMessage.watch(this, [=](const QString& text) {
        message->setText(text);
        status->setVisible(!text.isEmpty());
        ask->setEnabled(text.isEmpty());
        ask->setLabel(text.isEmpty() ? "发送授权请求至旧设备" : "正在等待旧设备确认...");
    });
    return content;
}

Task<> RiskVerificationPage::sendRiskSmsCode()
{
    co_await AuthApiService::sendRiskCaptcha(m_riskSessionId);
    ToastUtil::show("验证码已发送");
}

Task<> RiskVerificationPage::submitSmsVerification(TextField* codeField, Button* button)
{
    const QString code = codeField->text().trimmed();
    if (code.isEmpty())
        co_return ToastUtil::show("请输入短信验证码");
    button->setBusy(true);
    const Finally idle(button, [button] { button->setBusy(false); });
    co_await signInAgain("SMS_CODE", code, "验证通过，登录成功！");
}

Task<> RiskVerificationPage::startOldDeviceVerify()
{
    co_await m_oldDevice.restart();
    const Finally idle(this, [this] { m_statusMessage.set({}); });
    m_statusMessage.set("正在发送确认请求到旧设备...");
    co_await AuthApiService::requestOldDeviceVerify(m_riskSessionId);
    m_statusMessage.set("请求已发送，请在旧设备上点击【确认】...");

    for (;;) {
        co_await delay(scaled(2s));
        const Json answer = co_await orElse(AuthApiService::checkRiskStatus(m_riskSessionId));
        const QString status = answer["status"].text();
        if (status == u"WAITING_OLD_DEVICE_CONFIRM") {
            m_statusMessage.set(answer.firstFilled("message").text("已发送到旧设备，等待确认..."));
        } else if (status == u"CONFIRMED") {
            m_statusMessage.set("旧设备已确认！正在登录...");
            co_return co_await signInAgain("OLD_DEVICE", {}, "旧设备验证通过！");
        } else if (status == u"REJECTED") {
            co_return ToastUtil::show("旧设备已拒绝本次登录");
        } else if (status == u"EXPIRED") {
            Navigator::close(this);
            co_return ToastUtil::show("登录验证已过期，请重新登录");
        }
    }
}

Task<> RiskVerificationPage::signInAgain(QString method, QString smsCode, QString toast)
{
    const Json result = co_await AuthApiService::login(m_attempt.userName, m_attempt.password, m_attempt.device,
                                                       {m_riskSessionId, method, smsCode});
    if (!co_await handleLoginResult(this, result, m_attempt))
        co_return;
    if (m_trustDevice.get())
        AuthApiService::trustDevice(m_attempt.device);
    finishSignIn(toast);
}

} // namespace ondrel
