#pragma once

#include "core/common/task.h"
#include "shared/kit/buttons.h"

namespace ondrel {

/// The sheet on which a payment is authorised with the six digits of the pay password.
class PayPasswordDialog : public QWidget {
public:
    /// The six digits, or none when the sheet was closed.
    static Task<std::optional<QString>> show(QWidget* context, QString amountText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit PayPasswordDialog(const QString& amountText);

    QWidget* passwordBox();
    QWidget* keypad();
    void onKeyTap(QChar digit);
    void onBackspace();

    State<QString> m_password;
    Timer m_completed;
};

/// Tells a user without a pay password to set one, and offers the way there.
void showSetPayPasswordPrompt(QWidget* context);

} // namespace ondrel
