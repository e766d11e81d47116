#pragma once

#include "services/money/money_chat.h"
#include "services/money/money_records.h"

namespace ondrel {

/// What the send page's form holds, and the rules over it: the label, the hint, the total and the refusals. Every
/// amount is checked in whole cents.
class RedPacketForm {
public:
    /// 2: the entered total is split at random.
    static constexpr int lucky = 2;
    /// 1: every share holds the entered amount.
    static constexpr int normal = 1;

    explicit RedPacketForm(bool isGroup) : isGroup(isGroup), kind(isGroup ? lucky : normal) {}

    /// The count a group's form starts with: its members, at most 10 and at least 1.
    static QString initialCount(int groupMemberCount);

    QString amountLabel() const;
    QString hintLine() const;
    /// What the packet costs, with two decimals: the amount, times the count for a normal group packet.
    QString totalText() const;
    /// The shares: 1 in a one-to-one chat, else the count typed, 0 when it is none.
    int count() const;
    /// The first rule that the form breaks, in the order they are checked, or none.
    std::optional<QString> refusal(qint64 balanceCents) const;
    /// The amount goes with two decimals: the share of a normal packet, the total of a lucky one.
    RedPacketSendParam param(const QString& targetId) const;

    const bool isGroup;
    int kind;
    QString amount;
    QString countText;
    QString remark = defaultGreeting();
    /// The service's text, shown as it is.
    QString maxShareAmount = RedPacketConfig().maxShareAmount;

private:
    bool isLuckyGroup() const { return isGroup && kind == lucky; }
    qint64 amountCents() const;
    qint64 limitCents() const;
    /// A count of six digits times an amount of twelve passes what one `qint64` holds.
    __int128 totalCents() const;
};

} // namespace ondrel
