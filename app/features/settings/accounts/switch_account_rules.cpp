#include "features/settings/accounts/switch_account_rules.h"

namespace ondrel::SwitchAccountRules {

QString titleOf(const SavedAccount& account)
{
    if (!account.nickName.isEmpty())
        return account.nickName;
    return account.userName.isEmpty() ? QString("未命名用户") : account.userName;
}

QString subtitleOf(const SavedAccount& account)
{
    const QString id = account.beautifulMark.isEmpty() ? account.userName : account.beautifulMark;
    return id.isEmpty() ? QString() : "ID: " + id;
}

QString removeQuestion(const SavedAccount& account)
{
    return "确定从本设备移除「" + titleOf(account) + "」吗？";
}

QString addLine(int savedCount)
{
    return QString("登录其他账号（%1/%2）").arg(savedCount).arg(MultiAccountManager::maxAccounts);
}

bool canSwitchTo(const SavedAccount& account)
{
    return !account.token.isEmpty();
}

} // namespace ondrel::SwitchAccountRules
