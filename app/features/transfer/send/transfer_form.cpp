/*
 * Turns the raw text of the send form into a refusal, a display amount or the request's
 * parameters, and filters members for the picker. Amounts go through MoneyAmount as whole cents,
 * so the check, the dialog's text and the request rest on one value.
 */
#include "features/transfer/send/transfer_form.h"

#include "services/money/money_amount.h"

namespace ondrel {

std::optional<QString> TransferForm::refusal(const QString& ownId, qint64 balanceCents) const
{
    if (payeeId.isEmpty())
        return isGroup ? "请先选择收款群成员" : "收款人信息无效";
    if (payeeId == ownId)
        return "不能给自己转账";
    // Text that gives no cents counts as 0 and is refused. An amount equal to the balance passes:
    // 500 cents against 500.
    const qint64 cents = MoneyAmount::centsOf(amount).value_or(0);
    if (cents < 1)
        return "请输入有效转账金额 (最低 0.01 元)";
    if (cents > balanceCents)
        return "零钱余额不足，当前余额 ¥" + MoneyAmount::textOf(balanceCents);
    return std::nullopt;
}

QString TransferForm::amountText() const
{
    return MoneyAmount::textOf(MoneyAmount::centsOf(amount).value_or(0));
}

TransferSendParam TransferForm::param(const QString& groupId) const
{
    // Outside a group the groupId argument is dropped, so callers may pass the chat's target
    // either way.
    return {.scene = isGroup ? 2 : 1,
            .receiverId = payeeId,
            .groupId = isGroup ? std::optional(groupId) : std::nullopt,
            .amount = amountText(),
            .remark = note.trimmed()};
}

QString payeeNameOf(const std::optional<QString>& remark, const QString& shownName)
{
    return remark && !remark->isEmpty() ? *remark : shownName;
}

PayeeSearch::PayeeSearch(const QList<GroupMemberEntity>& members, const QString& payerId)
{
    for (const GroupMemberEntity& member : members) {
        if (member.memberUserId == payerId)
            continue;
        // Both lists grow together, so one index finds a member and its lowered name.
        m_members.append(member);
        m_lowerNames.append(payeeNameOf(member.remarkNickName, member.showNickName).toLower());
    }
}

QList<GroupMemberEntity> PayeeSearch::matching(const QString& query) const
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return m_members;
    QList<GroupMemberEntity> found;
    for (qsizetype index = 0; index < m_members.size(); ++index)
        if (m_lowerNames[index].contains(needle) || m_members[index].memberUserId.contains(needle))
            found.append(m_members[index]);
    return found;
}

} // namespace ondrel
