#pragma once

#include "core/common/json.h"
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

/// Whether the own profile says a pay password is set: only the boolean true, the number 1 or the text "true".
bool hasPayPassword(const Json& profile);

/// How a purchase asks for the pay password: without one on the own profile the prompt to set it, else the keypad
/// with `amountText`. The six digits, or none when there is no password, the keypad was closed or fewer came.
Task<std::optional<QString>> askPayPassword(QWidget* context, QString amountText);

} // namespace ondrel
