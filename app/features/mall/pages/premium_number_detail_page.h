#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class Button;
class NumberAgreement;

/// One premium number on sale, its price and the rules, and its purchase: the tick of the rules, the pay password, the
/// purchase of its kind (1 a group's, 2 a meeting's, else the user's own), the profile reloaded and the page closed.
/// One purchase at a time; once the server has taken it, it runs to its end though the page closes.
class PremiumNumberDetailPage : public AppScaffold {
public:
    PremiumNumberDetailPage(QString number, double price, QString id, int beType);

private:
    Task<> buy();

    QString m_number;
    double m_price;
    QString m_id;
    int m_beType;
    NumberAgreement* m_agreement;
    Button* m_buy;
    bool m_purchasing = false;
};

} // namespace ondrel
