#include "features/discover/models/orbiel_header.h"

#include "core/people/profile.h"

#include <QRegularExpression>

namespace ondrel {

FeedHeader headerOf(const FeedHeaderInputs& in)
{
    FeedHeader header;
    header.userId = in.scope.shownUser(in.me);
    const Json& profile = in.scope.isOtherUser() ? in.target : in.ownProfile;
    if (in.scope.isOtherUser()) {
        header.name = profile.firstFilled("remarkNickName", "nickName").text("Ondrel用户");
        header.avatar = profile.first("headImage", "avatar").text();
        if (in.friendRow) {
            header.vipLevel = in.friendRow->vipStatus;
            header.isLiang = in.friendRow->isBfType == 1;
        } else {
            header.vipLevel = parseVipStatus(profile.first("memberLevel", "vipStatus"), profile["memberLevelName"]);
            header.isLiang = checkIsLiang(profile["isBfType"]);
        }
    } else {
        header.name = profile.first("nickName", "nickname", "userName").text(in.user ? in.user->nickname : QString());
        header.avatar = profile.first("headImage", "avatar").text(in.user ? in.user->avatar : QString());
        header.vipLevel = ownVipLevel(profile, in.user);
        header.isLiang = !profile["isBfType"].text().isEmpty() ? checkIsLiang(profile["isBfType"])
                                                               : in.user && in.user->isBfType == 1;
    }
    if (header.name.isEmpty())
        header.name = "Ondrel用户";
    // A mobile number is no name to show.
    static const QRegularExpression mobile("^1[3-9]\\d{9}$");
    if (mobile.match(header.name).hasMatch())
        header.name = profile.first("nickName", "nickname").text("Ondrel用户");
    header.background = profile["background"].text();
    header.isOfficial = isOfficialAccount(header.userId, header.name);
    header.frame =
        profile.first("avatarAccessory", "headImageAccessory", "accessory", "avatarFrame", "pendant", "pendantUrl")
            .text();
    return header;
}

int ownVipLevel(const Json& ownProfile, const std::optional<UserEntity>& user)
{
    const Json level = ownProfile.first("memberLevel", "vipStatus").orElse(Json(user ? user->vipStatus : 0));
    return parseVipStatus(level, ownProfile["memberLevelName"]);
}

QString feedTitle(const FeedScope& scope, const QString& name)
{
    return scope.isSelf ? "我的翎圈" : name + "的翎圈";
}

} // namespace ondrel
