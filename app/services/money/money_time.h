#pragma once

#include <QString>

namespace ondrel {

/// A time of the money service (ISO 8601; one without a zone is local already) as local time in `format`, such as
/// "MM-dd HH:mm". Empty stays empty, and a text that does not read as a time is shown as it is.
QString moneyTime(const QString& text, const QString& format);

} // namespace ondrel
