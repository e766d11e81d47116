#pragma once

#include "core/common/task.h"
#include "core/people/profile.h"

namespace ondrel {

/// The categories of "/friend/status/page", each said once.
namespace FriendCategory {
inline constexpr char offline1M[] = "OFFLINE_1M";
inline constexpr char offline3M[] = "OFFLINE_3M";
inline constexpr char offline6M[] = "OFFLINE_6M";
inline constexpr char banned[] = "BANNED";
inline constexpr char unregistered[] = "UNREGISTERED";
inline constexpr char deletedMe[] = "DELETED_ME";
} // namespace FriendCategory

/// A friend whom a clean-up tool lists.
struct AbnormalFriend {
    QString id;
    /// The first name that is not empty, else "用户_" and the id.
    QString name;
    Profile person;
};

/// From a record of the server. The users who blocked `me` are named by "userId" before "id".
AbnormalFriend abnormalFriendOf(const Json& record, bool byUserId = false);

struct AbnormalPage {
    QList<AbnormalFriend> friends;
    /// Absent where the answer says nothing of it.
    std::optional<qint64> total;
};

namespace AbnormalFriends {

/// The first page of a category; an answer without a list of records gives no rows. Absent when the answer is none.
Task<std::optional<AbnormalPage>> fetchCategory(QString category, int pageSize);
/// The users who put `me` on their blacklist.
Task<QList<AbnormalFriend>> fetchBlackedMe();

} // namespace AbnormalFriends

} // namespace ondrel
