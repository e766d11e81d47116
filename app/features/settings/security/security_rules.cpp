/*
 * Turns profile Json into the texts the pages show, and form input into a refusal text. Both form
 * checks go through firstRefusal, where an empty string means that the input passed, so callers
 * test the result for emptiness.
 */
#include "features/settings/security/security_rules.h"

#include "core/common/password_validator.h"
#include "core/people/own_profile.h"

#include <QRegularExpression>

namespace ondrel::security {

QString boundPhoneOf(const Json& profile)
{
    return OwnProfile::fromJson(profile).phone;
}

QString shownPhone(const QString& phone, Masking masking)
{
    if (phone.isEmpty())
        return "未绑定";
    // With elevenOrMore, "123456789012" becomes "123****89012"; with exactlyEleven its twelve
    // characters stay whole. Eleven characters, "12345678901", give "123****8901" either way.
    const bool masks = masking == Masking::elevenOrMore ? phone.size() >= 11 : phone.size() == 11;
    return masks ? phone.left(3) + "****" + phone.mid(7) : phone;
}

QString realNameText(const Json& profile)
{
    const Json status = profile["authStatus"];
    if (!status.isNumber())
        return "未认证";
    switch (status.integer()) {
    case 2: return "已认证";
    case 1: return "审核中";
    default: return "未认证";
    }
}

namespace {

// The caller builds the whole list first, so each condition is evaluated even when an earlier one
// fails; the order decides only which text is returned.
QString firstRefusal(std::initializer_list<std::pair<bool, const char*>> checks)
{
    for (const auto& [passes, refusal] : checks)
        if (!passes)
            return refusal;
    return {};
}

} // namespace

QString passwordChangeRefusal(const QString& phone, const QString& code, const QString& oldPassword,
                              const QString& newPassword, const QString& confirmation)
{
    // The two new entries are compared before the old password, so a mistyped confirmation is
    // reported first.
    return firstRefusal({{!phone.isEmpty(), "请输入手机号"},
                         {!code.isEmpty(), "请输入验证码"},
                         {!oldPassword.isEmpty(), "请输入原密码"},
                         {!newPassword.isEmpty(), "请输入新密码"},
                         {!confirmation.isEmpty(), "请输入确认密码"},
                         {newPassword == confirmation, "两次输入的密码不一致"},
                         {newPassword != oldPassword, "新密码不能和原密码一致"},
                         {PasswordValidator::isValid(newPassword), PasswordValidator::ruleText}});
}

QString payPasswordRefusal(const QString& code, const QString& payPassword, const QString& confirmation)
{
    // Compiled once; takes ASCII digits and no shorter or longer text.
    static const QRegularExpression sixDigits("^[0-9]{6}$");
    return firstRefusal({{!code.isEmpty(), "请输入短信验证码"},
                         {!payPassword.isEmpty(), "请输入6位数字支付密码"},
                         {sixDigits.match(payPassword).hasMatch(), "支付密码必须为6位纯数字"},
                         {!confirmation.isEmpty(), "请输入确认支付密码"},
                         {payPassword == confirmation, "两次输入的支付密码不一致"}});
}

} // namespace ondrel::security
