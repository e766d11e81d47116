/*
 * Changes what protects an account: its phone, login password and pay password, and its closing.
 * Handlers compare what was typed first, then spend a text message code through SignIn, and change
 * the account last, so a refusal leaves the account as it was. Changing a phone takes two
 * requests: verifyOldPhone spends the old number's code and remembers it in Security, and
 * changePhone accepts only that remembered code. Pay passwords are kept in Security as hashes, and
 * the profile only tells that there is one.
 */
#include "devserver/accounts.h"
#include "devserver/security.h"
#include "devserver/server.h"
#include "devserver/sign_in.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace ondrel::devserver {

namespace {

QString hashed(UserId user, const QString& payPassword)
{
    // The user id goes in front, so two users with the same pay password get different hashes: for
    // user 7 and 123456 the hashed text is 7:123456.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(user) + ':' + payPassword.toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}

/// A code sent to the number of the account itself.
void spendOwnCode(Server& server, const Account& account, const QString& code)
{
    // Tested here so that an account without a number is told to bind one, where spendSmsCode
    // would call the code wrong.
    if (account.phone.isEmpty())
        throw Refusal("请先绑定手机号");
    server.state<SignIn>().spendSmsCode(account.phone, code);
}

void takeNumber(Server& server, Account& account, const QString& phone)
{
    if (phone.isEmpty())
        throw Refusal("手机号不能为空");
    // Finding the account itself is no conflict, so only a holder with another id is refused.
    if (const Account* holder = server.accounts().findByLogin(phone); holder && holder->id != account.id)
        throw Refusal("该手机号已被其他账号绑定");
    // A user name that was the old number follows it.
    if (account.profile["userName"].toString() == account.phone || account.profile["userName"].toString().isEmpty())
        account.profile["userName"] = phone;
    // The old number is overwritten only here, since the user name test above still compares with
    // it.
    account.phone = phone;
    // The profile's phone field gets the masked form; the full number is kept in account.phone.
    account.profile["phone"] = maskedPhone(phone);
}

void verifyOldPhone(Server& server, const Request& request)
{
    Account& account = server.accounts().at(request.userId);
    if (request.required("phone").text() != account.phone)
        throw Refusal("原手机号不正确");
    const QString code = request.required("code").text();
    spendOwnCode(server, account, code);
    // Spending removes the code from SignIn, so it is noted here for changePhone to compare with.
    // A later verification of the same account replaces it.
    server.state<Security>().provenOldCodes[account.id] = code;
}

void bindPhone(Server& server, const Request& request)
{
    Account& account = server.accounts().at(request.userId);
    if (!account.phone.isEmpty())
        throw Refusal("已绑定手机号，请使用换绑");
    const QString phone = request.required("phone").text();
    server.state<SignIn>().spendSmsCode(phone, request.required("code").text());
    takeNumber(server, account, phone);
}

void changePhone(Server& server, const Request& request)
{
    Account& account = server.accounts().at(request.userId);
    auto& proven = server.state<Security>().provenOldCodes;
    // The old number may be left out, but if it is sent it must be right.
    if (const auto oldPhone = request.body["oldPhone"].optText(); oldPhone && *oldPhone != account.phone)
        throw Refusal("原手机号不正确");
    // oldCode must be the very code that verifyOldPhone noted for this account; without that
    // earlier request the change is refused.
    if (account.phone.isEmpty() || !proven.contains(account.id) || proven[account.id] != request.body["oldCode"].text())
        throw Refusal("原手机号验证失败");
    const QString phone = request.required("newPhone").text();
    // The code is spent before takeNumber looks for another holder, so after a refusal there the
    // new number needs a new code.
    server.state<SignIn>().spendSmsCode(phone, request.required("newCode").text());
    takeNumber(server, account, phone);
    // The proof is dropped only after the change went through. A mistyped new code therefore does
    // not force the user to verify the old number again, while a finished change cannot be
    // repeated with the same proof.
    proven.remove(account.id);
    server.accounts().revokeTokens(account.id);
}

void modifyPassword(Server& server, const Request& request)
{
    Account& account = server.accounts().at(request.userId);
    const QString password = request.required("newPassword").text();
    // Both comparisons come before the code is spent, so a typing mistake does not cost the user
    // the text message.
    if (password != request.body["confirmPassword"].text())
        throw Refusal("两次输入的密码不一致");
    if (request.body["oldPassword"].text() != account.password)
        throw Refusal("原密码错误");
    spendOwnCode(server, account, request.required("captcha").text());
    account.password = password;
}

void unregister(Server& server, const Request& request)
{
    Account& account = server.accounts().at(request.userId);
    // This must come before the clearing below, as the code is looked up under the phone number.
    spendOwnCode(server, account, request.required("code").text());
    // The id stays, for the chats of others; nobody signs in to it again.
    account.phone.clear();
    account.password.clear();
    account.profile["phone"] = "";
    account.profile["userName"] = "";
    account.profile["status"] = 1;
    server.accounts().revokeTokens(account.id);
}

void setPayPassword(Server& server, const Request& request)
{
    static const QRegularExpression sixDigits("^\\d{6}$");
    if (!request.wasEnciphered)
        throw Refusal("请求未加密");
    Account& account = server.accounts().at(request.userId);
    const QString payPassword = request.required("payPassword").text();
    // As with the login password, the form is checked before the code is used up.
    if (!sixDigits.match(payPassword).hasMatch())
        throw Refusal("支付密码必须为6位数字");
    spendOwnCode(server, account, request.required("captcha").text());
    server.state<Security>().setPayPassword(account.id, payPassword);
    account.profile["hasPayPassword"] = true;
}

} // namespace

bool Security::checksPayPassword(UserId user, const QString& payPassword) const
{
    // Without a stored hash the answer is false, whatever was typed.
    return m_payPasswords.contains(user) && m_payPasswords[user] == hashed(user, payPassword);
}

void Security::setPayPassword(UserId user, const QString& payPassword)
{
    m_payPasswords[user] = hashed(user, payPassword);
}

QJsonValue Security::save() const
{
    // Only the pay passwords are saved; provenOldCodes is left out, so an old phone verified
    // before a restart has to be verified again.
    QJsonObject payPasswords;
    for (auto entry = m_payPasswords.begin(); entry != m_payPasswords.end(); ++entry)
        payPasswords[QString::number(entry.key())] = *entry;
    return QJsonObject{{"payPasswords", payPasswords}};
}

void Security::load(const Json& saved)
{
    m_payPasswords.clear();
    const QJsonObject payPasswords = saved["payPasswords"].object();
    for (auto entry = payPasswords.begin(); entry != payPasswords.end(); ++entry)
        m_payPasswords[entry.key().toLongLong()] = entry->toString();
}

void addSecurityRoutes(Server& server)
{
    server.state<Security>();
    server.post("/user/verifyOldPhone", [&server](const Request& request) { verifyOldPhone(server, request); });
    server.post("/user/bindPhone", [&server](const Request& request) { bindPhone(server, request); });
    server.put("/user/changePhone", [&server](const Request& request) { changePhone(server, request); });
    server.put("/modifyPwd", [&server](const Request& request) { modifyPassword(server, request); });
    server.remove("/unregister", [&server](const Request& request) { unregister(server, request); });
    server.put("/user/payPassword", [&server](const Request& request) { setPayPassword(server, request); });
}

} // namespace ondrel::devserver
