#pragma once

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
};

/// The control at the end of a code field. Once a code has been asked for, it counts down a minute.
class SmsCodeButton : public Button {
public:
    /// Sends the code to the number in `phone`, after a captcha.
    SmsCodeButton(TextField* phone, SmsCodeTexts texts);
    /// Sends it by `request`.
    SmsCodeButton(std::function<Task<>()> request, SmsCodeTexts texts);

private:
    Task<> sendVerificationCode(TextField* phoneField);
    Task<> sendWithCaptcha(QString phone, QString captchaId, QString answer);
    Task<> countDownAfter(Task<> request);

    SmsCodeTexts m_texts;
};

} // namespace ondrel
