/*
 * Builds the header above a moments feed: whose it is, which name and pictures it carries, and
 * which badges. The scope decides the source: another user is read from his profile and friend
 * row, while the main and own feeds use the own profile with the signed-in user filling gaps. A
 * name that is a phone number is swapped afterwards, and a last fallback keeps it from staying
 * empty. These functions hold no state of their own, so equal inputs give equal headers.
 */
#include "features/discover/models/orbiel_header.h"

#include "core/people/profile.h"

#include <QRegularExpression>

namespace ondrel {

FeedHeader headerOf(const FeedHeaderInputs& in)
{
    // A mobile number is no name to show: the nickname that the user chose stands in, never the account's number.
    static const QRegularExpression mobile("^1[3-9]\\d{9}$");
    const auto isMobile = [](const QString& name) { return mobile.match(name).hasMatch(); };
    FeedHeader header;
    header.userId = in.scope.shownUser(in.me);
    QString chosen;
    if (in.scope.isOtherUser()) {
        const Profile person = Profile::fromJson(in.target);
        header.name = person.shownName();
        // Another user's number as a nickname cannot be told from his account's name.
        chosen = isMobile(person.nickname) ? QString() : person.nickname;
        header.avatar = person.avatar;
        header.frame = person.avatarFrame;
        header.background = in.target["background"].text();
        // A friend row, when present, outranks the fetched profile for both badges.
        header.vipLevel = in.friendRow ? in.friendRow->vipStatus : person.vipLevel;
        header.isLiang = in.friendRow ? in.friendRow->isBfType == 1 : person.isLiang;
    } else {
        const OwnProfile own = in.own.value_or(OwnProfile());
        header.name = firstFilled({own.nickname, in.user ? in.user->nickname : QString()});
        chosen = own.nickname == own.userName ? QString() : own.nickname;
        header.avatar = firstFilled({own.avatar, in.user ? in.user->avatar : QString()});
        header.frame = own.avatarFrame;
        header.background = own.background;
        header.vipLevel = ownVipLevel(in.own, in.user);
        header.isLiang = in.own ? own.isLiang : in.user && in.user->isBfType == 1;
    }
    if (isMobile(header.name))
        header.name = chosen;
    if (header.name.isEmpty())
        header.name = "Ondrel用户";
    // Checked last, against the name as finally shown.
    header.isOfficial = isOfficialAccount(header.userId, header.name);
    return header;
}

int ownVipLevel(const std::optional<OwnProfile>& own, const std::optional<UserEntity>& user)
{
    if (own && own->vipLevel > 0)
        return own->vipLevel;
    return user ? parseVipStatus(Json(user->vipStatus)) : 0;
}

QString feedTitle(const FeedScope& scope, const QString& name)
{
    return scope.isSelf ? "我的翎圈" : name + "的翎圈";
}

} // namespace ondrel
