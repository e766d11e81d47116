#pragma once

#include "shared/pages/money_history_page.h"

namespace ondrel {

/// "转账记录": the transfers the user received and sent, 20 a page.
class TransferHistoryPage : public MoneyHistoryPage {
public:
    TransferHistoryPage();
};

MoneyHistoryRow receivedTransferRow(const TransferDetail& transfer);
MoneyHistoryRow sentTransferRow(const TransferDetail& transfer);

} // namespace ondrel
