/*
 * Sends a text-message code and locks the button for a count of 60. With a phone source, a click
 * goes through `send()` and `sendAnew()`, which get the number and a solved captcha before the
 * count begins; with a request, the click goes straight to `countDownAfter()`. That coroutine owns
 * the button's look and enabled state until the count ends, fails or is cancelled.
 */
#include "shared/widgets/account/sms_code_button.h"

#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/widgets/account/captcha_dialog.h"
#include "shared/widgets/loading_overlay.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

Task<std::optional<QString>> typedPhone(TextField* field)
{
    const QString phone = field->text().trimmed();
    if (phone.isEmpty())
        ToastUtil::show("请输入手机号");
    co_return phone.isEmpty() ? std::nullopt : std::optional(phone);
}

// Counting, the label takes the secondary text colour whole, not the faded accent of a disabled button.
ButtonStyle styleWhile(bool counting)
{
    return {.kind = ButtonKind::Plain,
            .height = 30,
            .textSize = 13,
            .color = counting ? colors::secondaryText : colors::primary,
            .radius = 8,
            .fadesWhenDisabled = !counting};
}

} // namespace

SmsCodeButton::SmsCodeButton(std::function<Task<>()> request, SmsCodeTexts texts)
    : Button(
          texts.idle, [this, request = std::move(request)] { countDownAfter(request()); }, styleWhile(false)),
      m_texts(std::move(texts))
{}

SmsCodeButton::SmsCodeButton(PhoneSource phone, SmsCodeTexts texts)
    : SmsCodeButton(std::function<Task<>()>(), std::move(texts))
{
    // The delegated constructor was given an empty request, so its tap action must be replaced
    // before the button can be used.
    m_phone = std::move(phone);
    setOnTap([this] { send(); });
}

SmsCodeButton::SmsCodeButton(TextField* phone, SmsCodeTexts texts)
    : SmsCodeButton([phone] { return typedPhone(phone); }, std::move(texts))
{}

Task<> SmsCodeButton::send()
{
    if (isEnabled())
        co_await sendAnew();
}

Task<> SmsCodeButton::sendAnew()
{
    // A button built from a request has no phone source and stops here.
    if (!m_phone)
        co_return;
    const auto phone = co_await m_phone();
    if (!phone)
        co_return;
    if (const auto captcha = co_await CaptchaDialog::show(this))
        countDownAfter(sendWithCaptcha(*phone, captcha->id, captcha->code));
}

void SmsCodeButton::reset()
{
    m_countdown.cancel();
}

// The strings are taken by value because the coroutine still needs them after its caller's own
// have gone.
Task<> SmsCodeButton::sendWithCaptcha(QString phone, QString captchaId, QString answer)
{
    std::optional<LoadingOverlay> busy;
    if (!m_texts.sending.isEmpty())
        busy.emplace(m_texts.sending);
    // If this throws, neither the toast nor `sent` follows, and the loading layer goes with the
    // frame.
    co_await AuthApiService::sendSmsCaptcha(phone, captchaId, answer);
    busy.reset();
    if (!m_texts.sent.isEmpty())
        ToastUtil::show(m_texts.sent);
    sent.publish();
}

Task<> SmsCodeButton::countDownAfter(Task<> request)
{
    // Ends a running count before the button is disabled, so that the old count's return to idle
    // does not undo the new lock.
    co_await m_countdown.restart();
    setEnabled(false);
    const Finally idle(this, [this] {
        setLabel(m_texts.idle);
        setButtonStyle(styleWhile(false));
        setEnabled(true);
    });
    if (m_texts.lockBeforeSending) {
        setButtonStyle(styleWhile(true));
        setLabel(QString::number(60) + m_texts.countingSuffix);
    }
    // The seconds start only after the request is done, even if "60s" is already showing. If it
    // throws, the loop is skipped and `idle` frees the button at once.
    co_await request;
    setButtonStyle(styleWhile(true));
    for (int countdown = 60; countdown > 0; --countdown) {
        setLabel(QString::number(countdown) + m_texts.countingSuffix);
        co_await delay(scaled(1s));
    }
}

} // namespace ondrel
