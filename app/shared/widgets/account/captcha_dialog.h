#pragma once

#include "core/common/task.h"

#include <QWidget>

namespace ondrel {

class Pressable;
class TextField;

/// The picture puzzle that guards the sending of a text-message code.
class CaptchaDialog : public QWidget {
public:
    struct Solved {
        QString id;
        QString code;
    };

    /// None when the user gave up.
    static Task<std::optional<Solved>> show(QWidget* context);

private:
    CaptchaDialog();

    Task<> loadCaptchaImage();
    Task<> confirm();

    TextField* m_code;
    Pressable* m_pictureBox;
    std::optional<QString> m_captchaId;
    bool m_isLoading = false;
    bool m_isVerifying = false;
};

} // namespace ondrel
