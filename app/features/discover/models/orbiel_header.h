#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "features/discover/models/orbiel_feed.h"

namespace ondrel {

/// Who a feed's header shows, and how.
struct FeedHeader {
    bool operator==(const FeedHeader&) const = default;

    QString userId;
    QString name;
    QString avatar;
    QString background;
    QString frame;
    int vipLevel = 0;
    bool isLiang = false;
    bool isOfficial = false;
};

struct FeedHeaderInputs {
    FeedScope scope;
    QString me;
    /// The own profile as the server gave it, and the signed-in user.
    Json ownProfile;
    std::optional<UserEntity> user;
    /// Another user's profile, and his friend row when he is a friend.
    Json target;
    std::optional<FriendEntity> friendRow;
};

FeedHeader headerOf(const FeedHeaderInputs& inputs);

/// The signed-in user's badge: the profile's level, else the account's, read with the profile's level name, which
/// counts when the level is 0 or absent.
int ownVipLevel(const Json& ownProfile, const std::optional<UserEntity>& user);

/// The title of the bar: "我的翎圈", or the name and "的翎圈".
QString feedTitle(const FeedScope& scope, const QString& name);

} // namespace ondrel
