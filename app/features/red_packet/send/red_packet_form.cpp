#include "features/red_packet/send/red_packet_form.h"

#include "services/money/money_amount.h"

namespace ondrel {

QString RedPacketForm::initialCount(int groupMemberCount)
{
    return QString::number(std::clamp(groupMemberCount, 1, 10));
}

QString RedPacketForm::amountLabel() const
{
    return isLuckyGroup() ? "总金额" : "单个金额";
}

QString RedPacketForm::hintLine() const
{
    if (isLuckyGroup())
        return "当前为拼手气红包，每份金额随机（单份最多 " + maxShareAmount + " 元）";
    return "单份上限为 " + maxShareAmount + " 元";
}

qint64 RedPacketForm::amountCents() const
{
    return MoneyAmount::centsOf(amount).value_or(0);
}

qint64 RedPacketForm::limitCents() const
{
    return MoneyAmount::centsOf(maxShareAmount).value_or(20'000);
}

int RedPacketForm::count() const
{
    if (!isGroup)
        return 1;
    bool isNumber = false;
    const int typed = countText.trimmed().toInt(&isNumber);
    return isNumber ? typed : 0;
}

__int128 RedPacketForm::totalCents() const
{
    const __int128 cents = amountCents();
    return isGroup && kind == normal ? cents * count() : cents;
}

QString RedPacketForm::totalText() const
{
    return MoneyAmount::textOf(totalCents());
}

std::optional<QString> RedPacketForm::refusal(qint64 balanceCents) const
{
    const qint64 cents = amountCents();
    if (cents <= 0)
        return "请输入有效金额";
    const int shares = count();
    if (isGroup && shares < 1)
        return "红包份数至少为 1 份";
    const qint64 limit = limitCents();
    if (!isLuckyGroup()) {
        if (cents > limit)
            return "单份金额不能超过 " + maxShareAmount + " 元";
    } else if (cents < shares) {
        return "拼手气总额过低，每人至少需分得 0.01 元";
    } else if (__int128 most = __int128(shares) * limit; cents > most) {
        return "拼手气总额不能超过 " + MoneyAmount::textOf(most) + " 元";
    }
    if (totalCents() > balanceCents)
        return "零钱余额不足，当前余额 ¥" + MoneyAmount::textOf(balanceCents);
    return std::nullopt;
}

RedPacketSendParam RedPacketForm::param(const QString& targetId) const
{
    return {.scene = isGroup ? 2 : 1,
            .targetId = targetId,
            .kind = isGroup ? kind : normal,
            .amount = MoneyAmount::textOf(amountCents()),
            .count = count(),
            .remark = remark.trimmed()};
}

} // namespace ondrel
