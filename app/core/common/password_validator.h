#pragma once

#include <QString>

/// The rule for a new login password, applied to the text as typed.
namespace ondrel::PasswordValidator {

inline constexpr char ruleText[] = "密码必须为8-20位，且同时包含大写字母、小写字母、数字和特殊字符";

bool hasValidLength(const QString& password);
bool hasUppercase(const QString& password);
bool hasLowercase(const QString& password);
bool hasDigit(const QString& password);
/// Anything but an ASCII letter or digit.
bool hasSpecialChar(const QString& password);
bool isValid(const QString& password);

} // namespace ondrel::PasswordValidator
