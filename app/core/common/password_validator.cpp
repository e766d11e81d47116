/*
 * Each test stands alone and looks for one matching character anywhere, and `isValid` asks for all
 * five together.
 */
#include "core/common/password_validator.h"

#include <QRegularExpression>

namespace ondrel::PasswordValidator {

bool hasValidLength(const QString& password)
{
    // The size counts UTF-16 units, so an emoji outside the basic plane counts as two.
    return password.size() >= 8 && password.size() <= 20;
}

bool hasUppercase(const QString& password)
{
    return password.contains(QRegularExpression("[A-Z]"));
}

bool hasLowercase(const QString& password)
{
    return password.contains(QRegularExpression("[a-z]"));
}

bool hasDigit(const QString& password)
{
    return password.contains(QRegularExpression("[0-9]"));
}

bool hasSpecialChar(const QString& password)
{
    // A space, "é" or a Chinese character counts as special too.
    return password.contains(QRegularExpression("[^A-Za-z0-9]"));
}

bool isValid(const QString& password)
{
    return hasValidLength(password) && hasUppercase(password) && hasLowercase(password) && hasDigit(password) &&
           hasSpecialChar(password);
}

} // namespace ondrel::PasswordValidator
