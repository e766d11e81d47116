#pragma once

#include "core/common/state.h"
#include "core/common/task.h"
#include "shared/kit/buttons.h"

namespace ondrel {

class TextField;

struct SmsCodeTexts {
    QString idle = "发送验证码";
    /// Follows the seconds that are left.
    QString countingSuffix = "s";
    /// Of the loading layer while the code is sent; none when empty.
    QString sending;
    /// Once the code has gone; none when empty.
    QString sent = "验证码已发送至您的手机";
    /// The count shows from the solved captcha on, and not only once the code has gone.
    bool lockBeforeSending = true;
};

/// The control at the end of a code field. Once a code has been asked for, it counts down a minute.
class SmsCodeButton : public Button {
public:
    /// Gives the whole number to send to, after asking the user whatever it must; none ends it quietly.
    using PhoneSource = std::function<Task<std::optional<QString>>()>;

    /// Sends the code to the number that `phone` gives, after a captcha.
    SmsCodeButton(PhoneSource phone, SmsCodeTexts texts);
    /// Sends the code to the number in `phone`, after a captcha.
    SmsCodeButton(TextField* phone, SmsCodeTexts texts);
    /// Sends it by `request`.
    SmsCodeButton(std::function<Task<>()> request, SmsCodeTexts texts);

    /// What a click does, for a step that asks for the first code elsewhere.
    Task<> send();
    /// Asks for a code even while the count runs, as for a number that has just changed; the count starts again.
    Task<> sendAnew();
    /// Ends the count, so that a code may be asked for at once.
    void reset();

    /// Each code that has gone.
    Stream<> sent;

private:
    Task<> sendWithCaptcha(QString phone, QString captchaId, QString answer);
    Task<> countDownAfter(Task<> request);

    PhoneSource m_phone;
    SmsCodeTexts m_texts;
    TaskScope m_countdown;
};

} // namespace ondrel
