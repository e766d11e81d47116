#pragma once

#include "core/database/entities.h"
#include "core/people/profile.h"

// What the profile page shows of a user, worked out from its values, without widgets.

namespace ondrel {

/// What the page knows when it draws.
struct ProfileInput {
    /// The user as the loader knows them.
    Profile person;
    /// The rest of what was loaded: the background, the levels, presence and what the user shares.
    Json profile;
    /// The other user's friend row, while the friend list has one.
    std::optional<FriendEntity> friendRow;
    bool isSelf = false;
    bool isFriend = false;
    /// The id that the page was given, "2" when none.
    QString userId;
    QString ownId;
};

struct ProfileFace {
    QString name;
    QString signature;
    /// The shown id.
    QString sid;
    /// The premium number as the profile gives it; empty when it is the id.
    QString mark;
    QString avatar;
    /// Whose frame the avatar wears.
    QString frameOwner;
    QString frame;
    QString background;
    bool isLiang = false;
    int vipLevel = 0;
    int userLevel = 1;
    bool isOfficial = false;
    bool showsMoments = false;
    bool online = false;
    bool busy = false;
};

/// The page's own order of names: a friend's remark, then the shown name, the remark and the nickname, then the friend
/// row's; "加载中..." while nothing is known.
ProfileFace faceOf(const ProfileInput& input);

/// The one-to-one conversation of two users: both ids must be positive integers. Empty otherwise.
QString privateSessionId(const QString& ownId, const QString& otherId);

/// A server's answer as one flat map: the answer's own keys, then those of its "data", "user" and "friend" over them;
/// the nested maps themselves are left out.
QJsonObject mergedProfileReply(const Json& reply);

/// The person that a stored friend row or user row gives. `frame` is the frame known of the user.
Profile storedPersonOf(const FriendEntity& row, const QString& frame);
Profile storedPersonOf(const UserEntity& row, const QString& frame);

} // namespace ondrel
