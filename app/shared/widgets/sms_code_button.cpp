/*
 * Runs a request for a code and then keeps the button disabled while its label counts down from
 * 60. The phone variant first checks that a number was entered and asks for a captcha; without an
 * answer nothing is sent and no countdown starts. Both variants end in countDownAfter.
 */
#include "shared/widgets/sms_code_button.h"

#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/widgets/captcha_dialog.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

SmsCodeButton::SmsCodeButton(std::function<Task<>()> request, SmsCodeTexts texts)
    : Button(texts.idle, [this, request = std::move(request)] { countDownAfter(request()); },
             {.kind = ButtonKind::Plain, .height = 30, .textSize = 13, .radius = 8}),
      m_texts(std::move(texts))
{}

SmsCodeButton::SmsCodeButton(TextField* phone, SmsCodeTexts texts)
    : SmsCodeButton(std::function<Task<>()>(), std::move(texts))
{
    // Replaces the tap action of the delegated constructor, which would call an empty function.
    setOnTap([this, phone] { sendVerificationCode(phone); });
}

Task<> SmsCodeButton::sendVerificationCode(TextField* phoneField)
{
    const QString phone = phoneField->text().trimmed();
    if (phone.isEmpty())
        co_return ToastUtil::show("请输入手机号");
    if (const auto captcha = co_await CaptchaDialog::show(this))
        countDownAfter(sendWithCaptcha(phone, captcha->id, captcha->code));
}

// The strings are taken by value because the coroutine outlives the call that started it.
Task<> SmsCodeButton::sendWithCaptcha(QString phone, QString captchaId, QString answer)
{
    std::optional<LoadingOverlay> busy;
    if (!m_texts.sending.isEmpty())
        busy.emplace(m_texts.sending);
    co_await AuthApiService::sendSmsCaptcha(phone, captchaId, answer);
    ToastUtil::show("验证码已发送至您的手机");
}

Task<> SmsCodeButton::countDownAfter(Task<> request)
{
    setEnabled(false);
    // Runs on every way out, so a request that throws also gives the button back with its idle
    // label.
    const Finally idle(this, [this] {
        setLabel(m_texts.idle);
        setEnabled(true);
    });
    for (int countdown = 60; countdown > 0; --countdown) {
        setLabel(QString::number(countdown) + m_texts.countingSuffix);
        // The first pass waits here with 60 on the label, so the seconds start to run only once
        // the request is done.
        co_await request;
        co_await delay(scaled(1s));
    }
}

} // namespace ondrel
