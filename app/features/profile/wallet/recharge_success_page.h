#pragma once

#include "shared/widgets/window/app_scaffold.h"

class QDateTime;

namespace ondrel {

/// "充值成功": what was bought, how, when, and an order number made up when the page opens. It asks nothing.
class RechargeSuccessPage : public AppScaffold {
public:
    RechargeSuccessPage(double price, qint64 coins, const QString& payMethod);

    /// The local time to the minute and nine random digits: "202605141530" followed by "123456789".
    static QString orderNumber(const QDateTime& now);
};

} // namespace ondrel
