#pragma once

#include "core/common/json.h"

// What the account-security pages read of the own profile, and the checks of their forms.
namespace ondrel::security {

/// The number the account is bound to: a filled "phone", else "userName"; empty when neither holds one.
QString boundPhoneOf(const Json& profile);
/// Which numbers have their fourth to seventh characters hidden.
enum class Masking {
    elevenOrMore,
    exactlyEleven,
};
/// The number with its middle hidden when `masking` takes it, else whole; none "未绑定".
QString shownPhone(const QString& phone, Masking masking);
/// "已认证", "审核中" or "未认证"; only the numbers 2 and 1 count.
QString realNameText(const Json& profile);

/// The toast of the first check that a password change fails, in the order the user reads them; empty when it passes.
/// The texts are trimmed.
QString passwordChangeRefusal(const QString& phone, const QString& code, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation);
/// The same for a pay password: six digits, twice.
QString payPasswordRefusal(const QString& code, const QString& payPassword, const QString& confirmation);

} // namespace ondrel::security
