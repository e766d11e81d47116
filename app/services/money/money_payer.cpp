#include "services/money/money_payer.h"

namespace ondrel {

namespace {

QList<MoneyPayer*>& payers()
{
    static QList<MoneyPayer*> all;
    return all;
}

} // namespace

MoneyPayer::MoneyPayer()
{
    payers().append(this);
}

MoneyPayer::~MoneyPayer()
{
    payers().removeOne(this);
}

void MoneyPayer::resetAll()
{
    for (MoneyPayer* payer : payers())
        cancelTasks(payer);
}

} // namespace ondrel
