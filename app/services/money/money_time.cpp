#include "services/money/money_time.h"

#include <QDateTime>

namespace ondrel {

QString moneyTime(const QString& text, const QString& format)
{
    if (text.isEmpty())
        return {};
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return time.isValid() ? time.toLocalTime().toString(format) : text;
}

} // namespace ondrel
