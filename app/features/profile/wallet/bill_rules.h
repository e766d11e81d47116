#pragma once

#include "core/common/json.h"

namespace ondrel {

/// One change of the coin wallet as its row shows it.
struct BillRow {
    QString key;
    QString title;
    QString time;
    /// "+30.00" or "-5.50".
    QString amount;
    bool income = true;
};

/// The title of a kind of change; kinds without one take the remark, else "余额变动".
QString billTypeName(qint64 code, const QString& remark);
/// "yyyy-MM-dd HH:mm" in local time of epoch seconds (10 digits), epoch milliseconds or a date text, with or without a
/// zone; any other text comes back tidied. Nothing, "null" and "0" give no text.
QString formatBillTime(const Json& value);
/// A record without "direction" is money in. `key` tells rows apart that the server gave no id.
BillRow billRowOf(const Json& record, const QString& key);

} // namespace ondrel
