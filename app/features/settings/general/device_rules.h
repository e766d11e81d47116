#pragma once

#include "core/common/json.h"

namespace ondrel {

/// What one card of the device list shows, from a record in which any key may be missing or of another kind.
struct DeviceCard {
    QString title;
    /// A Material icon.
    QString icon;
    bool thisDevice = false;
    /// Only for another device that the account trusts.
    bool trusted = false;
    /// "设备编码: …", "最后登录: …" and "登录IP: …", as far as the record has them.
    QStringList lines;
    /// The text form of "id", for the removal.
    QString id;

    bool operator==(const DeviceCard&) const = default;
};

namespace DeviceRules {

/// By the words of the lower-cased name: Apple's tablet, laptop and phone, then computers, browsers, else a phone.
QString iconOf(const QString& deviceName);
/// A time in seconds, milliseconds, an ISO text or a date object, in local time as "2024-05-01 09:30".
QString timeText(const Json& value);
/// A code beyond 16 characters as its first and last six around "...".
QString shortCode(const QString& code);

/// `ownCode` is this installation's code; empty, it matches no record.
DeviceCard cardOf(const Json& record, const QString& ownCode);
QString removalQuestion(const Json& record);

} // namespace DeviceRules

} // namespace ondrel
