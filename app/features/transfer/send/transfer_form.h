#pragma once

#include "core/database/entities.h"
#include "services/money/money_chat.h"
#include "services/money/money_records.h"

namespace ondrel {

/// What the send page's form holds, and its refusals. The amount is checked in whole cents.
struct TransferForm {
    /// The first rule that the form breaks, in the order they are checked, or none.
    std::optional<QString> refusal(const QString& ownId, qint64 balanceCents) const;
    /// With two decimals.
    QString amountText() const;
    TransferSendParam param(const QString& groupId) const;

    bool isGroup = false;
    QString payeeId;
    QString amount;
    QString note;
};

/// A member's name as the payee picker and the page show it: the remark, else the shown name.
QString payeeNameOf(const std::optional<QString>& remark, const QString& shownName);

/// The members whom a payer can pick, searched on every key: names are lowered once, so a group of thousands is
/// searched without a stall.
class PayeeSearch {
public:
    /// Leaves out the payer.
    PayeeSearch(const QList<GroupMemberEntity>& members, const QString& payerId);

    /// In the store's order: whose name holds the query in any case, or whose id holds it. An empty query gives all.
    QList<GroupMemberEntity> matching(const QString& query) const;
    qsizetype size() const { return m_members.size(); }

private:
    QList<GroupMemberEntity> m_members;
    QStringList m_lowerNames;
};

} // namespace ondrel
