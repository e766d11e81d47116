#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"
#include "core/people/own_profile.h"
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
    /// The own profile once the server has told it, and the signed-in user, who stands in before.
    std::optional<OwnProfile> own;
    std::optional<UserEntity> user;
    /// Another user's profile, and his friend row when he is a friend.
    Json target;
    std::optional<FriendEntity> friendRow;
};

FeedHeader headerOf(const FeedHeaderInputs& inputs);

/// The signed-in user's badge: the profile's level, else the account's.
int ownVipLevel(const std::optional<OwnProfile>& own, const std::optional<UserEntity>& user);

/// The title of the bar: "我的翎圈", or the name and "的翎圈".
QString feedTitle(const FeedScope& scope, const QString& name);

} // namespace ondrel
