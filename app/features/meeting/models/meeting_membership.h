#pragma once

#include "core/common/json.h"

/// What the meeting membership page reads of the server's packages, of the own profile and of a purchase's answer.
namespace ondrel::meetingMembership {

/// One package on sale.
struct Package {
    /// As the server sent it; absent when it sent none.
    Json id;
    QString title;
    /// How many people its meetings may hold; 0 when it is no integer.
    int maxCount = 0;
    /// Yuan, the server's text form; "0" when there is none.
    QString price;
    QString desc;
    /// The line under the title, by the size.
    QString subtitle;

    static Package of(const Json& entry);
    /// "500人·标准版".
    QString heading() const { return QString::number(maxCount) + "人·" + title; }
};

QList<Package> packagesOf(const QJsonArray& list);
QString subtitleFor(int maxCount);

/// "2026-03" of an expiry in epoch seconds (ten digits), milliseconds or a date text; a text that is none of these
/// shows its first seven characters. Empty for no membership: absent, "", "null" or "0".
QString expiryMonth(const Json& expiry);
/// The card's line: "到期时间：2026-03 (限500人)", else "开通会员享更多权益".
QString cardLine(const Json& profile);

/// What a purchase's answer says: paid or not, and the toast. An answer with its own "code" is paid only with 200 or
/// 0; any other answer is paid.
struct Outcome {
    bool paid = false;
    QString toast;
};
Outcome outcomeOf(const Json& answer);

} // namespace ondrel::meetingMembership
