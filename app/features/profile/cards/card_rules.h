#pragma once

#include "core/database/entities.h"
#include "core/people/own_profile.h"

namespace ondrel {

/// Whose card it is, from the own profile and the signed-in user's row.
struct CardOwner {
    /// At most 40 UTF-16 units, in whole characters.
    QString name;
    QString avatarUrl;
    bool isLiang = false;
    int vipLevel = 0;

    bool operator==(const CardOwner&) const = default;
};

CardOwner cardOwnerOf(const OwnProfile& own, const std::optional<UserEntity>& user);

/// What the personal QR card shows besides its owner.
struct PersonalCard {
    CardOwner owner;
    QString userId;
    /// The premium number when there is one, else the user id.
    QString shownId;
    /// An address, or an asset path; never a file.
    QString frame;
    int level = 1;

    bool operator==(const PersonalCard&) const = default;
};

PersonalCard personalCardOf(const OwnProfile& own, const std::optional<UserEntity>& user);

/// The link that the scanner reads as this user: always the user id, never the premium number. Empty without a base.
QString personalQrLink(const QString& linkBase, const QString& userId);

/// What the invite-code card shows besides its owner.
struct InviteCard {
    CardOwner owner;
    bool isMale = false;
    /// "请重新登录获取" when the profile has none.
    QString code;

    bool operator==(const InviteCard&) const = default;
};

InviteCard inviteCardOf(const OwnProfile& own, const std::optional<UserEntity>& user);

/// What "分享" on the invite-code card copies.
QString inviteShareText(const QString& code, const QString& downloadPage);

} // namespace ondrel
