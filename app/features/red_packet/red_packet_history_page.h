#pragma once

#include "shared/pages/money_history_page.h"

namespace ondrel {

/// "我的红包记录": the shares the user took and the packets the user sent, 20 a page.
class RedPacketHistoryPage : public MoneyHistoryPage {
public:
    RedPacketHistoryPage();
};

/// A row of each tab.
MoneyHistoryRow receivedPacketRow(const RedPacketClaim& claim);
MoneyHistoryRow sentPacketRow(const RedPacketDetail& packet);

} // namespace ondrel
