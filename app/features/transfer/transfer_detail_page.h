#pragma once

#include "services/money/money_records.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Button;
class StatusDisc;
class Text;

/// One transfer as its viewer sees it: its state, amount, note and times, and for the payee of a waiting one the
/// button that confirms receipt. It shows the route's transfer at once and then the service's.
class TransferDetailPage : public AppScaffold {
public:
    explicit TransferDetailPage(TransferDetail transfer);

private:
    void show();
    bool isPayee() const;
    Task<> refresh();
    Task<> confirm();

    TransferDetail m_transfer;
    bool m_claiming = false;
    /// Once a confirmation has succeeded, an older answer of the opening's refresh would undo it.
    bool m_confirmed = false;

    StatusDisc* m_disc;
    Text* m_title;
    Text* m_amount;
    Text* m_remark;
    QWidget* m_claim;
    Button* m_button;
    struct Info {
        QWidget* row;
        Text* value;
    };
    Info m_created, m_claimedAt, m_refundedAt, m_number;
};

/// The title by status, for the payee or anybody else: "已收钱", "对方已收钱", "待确认收款" and so on.
QString transferTitle(TransferStatus status, bool isPayee);

} // namespace ondrel
