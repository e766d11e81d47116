#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// The member tiers that each user has bought and that a group he owns can be raised to: objects with "memberLevel",
/// "memberName" and "groupMemberLimit".
struct ActiveMembers {
    static constexpr char keptAs[] = "activeMembers";

    QJsonObject save() const;
    void load(const Json& saved);

    std::map<UserId, QJsonArray> byUser;
};

} // namespace ondrel::devserver
