#pragma once

#include "core/common/json.h"

#include <QStringList>

/// What the complaint screens read from a record, and the texts of its codes. A code is a number or its decimal text.
namespace ondrel::complaints {

struct Reason {
    QString code;
    QString name;
};

/// The reasons that the form offers, in their order.
const QList<Reason>& reasons();

/// "其他" for an unknown code.
QString reasonText(const Json& type);
/// `fallback` for an unknown code.
QString resultText(const Json& resolvedType, const QString& fallback);

/// Only the number 1 is under review; the text "1" counts as processed.
bool isInReview(const Json& record);
/// Only the number 1 earns the green mark.
bool isUpheld(const Json& record);

/// The cursor after these records: the last one's id, or -1.
qint64 cursorAfter(const QList<Json>& records);

struct Evidence {
    QString picture;
    QString thumb;
};
QList<Evidence> evidenceOf(const Json& record);

} // namespace ondrel::complaints
