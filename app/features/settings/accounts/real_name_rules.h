#pragma once

#include "core/common/json.h"

/// The real-name record and form, without widgets.
namespace ondrel::RealNameRules {

enum Status { none = 0, inReview = 1, passed = 2, rejected = 3 };

/// "authStatus", 0 when it is missing or no number.
int statusOf(const Json& record);
/// The first and last four characters around eight asterisks; eight characters or fewer stay as they are.
QString maskIdCard(const QString& number);
/// Whether the record holds a value for "authTime", and its text form.
std::optional<QString> authTimeOf(const Json& record);

struct Form {
    QString realName;
    QString idCardNumber;
    QString idCardFront;
    QString idCardBack;

    /// The toast of the first check that fails; none when the form may be sent. Names and numbers are trimmed.
    std::optional<QString> refusal() const;
    /// What is submitted, trimmed.
    QJsonObject body() const;
    static Form of(const Json& record);
};

} // namespace ondrel::RealNameRules
