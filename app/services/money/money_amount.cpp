#include "services/money/money_amount.h"

#include <QRegularExpression>

#include <cmath>

namespace ondrel::MoneyAmount {

std::optional<qint64> centsOf(const QString& text)
{
    static const QRegularExpression decimal(R"(^(\d{0,14})(?:\.(\d*))?$)");
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return std::nullopt;
    const qint64 yuan = match.captured(1).toLongLong();
    const QString fraction = (match.captured(2) + "00").left(2);
    return yuan * 100 + fraction.toLongLong();
}

QString textOf(__int128 cents)
{
    const bool negative = cents < 0;
    unsigned __int128 rest = negative ? -cents : cents;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    } while (rest > 0 || digits.size() < 3);
    digits.insert(digits.size() - 2, u'.');
    return negative ? "-" + digits : digits;
}

qint64 centsOfBalance(double balance)
{
    return std::llround(balance * 100);
}

} // namespace ondrel::MoneyAmount
