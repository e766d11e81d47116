#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// The devices signed in to each account, as "/userDevice/list" answers them: `server.state<Devices>()`.
struct Devices {
    static constexpr char keptAs[] = "devices";

    /// Adds the device of a sign-in, or brings its record up to date, from the body's "deviceCode" and "deviceBrand".
    /// A sign-in without a device code leaves no record.
    void signedIn(Server& server, UserId user, const Json& body);

    QJsonObject save() const;
    void load(const Json& saved);

    /// Newest sign-in first.
    std::map<UserId, QJsonArray> records;
};

} // namespace ondrel::devserver
