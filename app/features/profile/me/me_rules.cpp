/*
 * Makes the Me tab's decisions apart from its widgets: which profile to show, how the balance
 * reads, where a menu route leads, and which picture or share text to use. The functions work from
 * their arguments and keep no state of their own here, so they can be called in any order.
 */
#include "features/profile/me/me_rules.h"

#include "core/common/assets.h"
#include "core/common/path.h"
#include "core/common/session_id_util.h"

namespace ondrel {

std::optional<OwnProfile> meProfileOf(const std::optional<OwnProfile>& own, const std::optional<UserEntity>& user,
                                      const QString& cachedFrame)
{
    // With neither a profile nor a row, own is itself empty, so this also returns none.
    if (own || !user)
        return own;
    OwnProfile fromRow;
    fromRow.userId = user->userId;
    fromRow.nickname = user->nickname;
    fromRow.avatar = user->avatar;
    // Only an absent mark falls back to the user id; one that is present but empty is kept.
    fromRow.beautifulMark = user->beautifulMark.value_or(user->userId);
    fromRow.vipLevel = user->vipStatus;
    fromRow.isLiang = user->isBfType == 1;
    fromRow.avatarFrame = cachedFrame;
    return fromRow;
}

MeHeaderFacts meHeaderOf(const OwnProfile& profile)
{
    return {{.avatarUrl = profile.avatar,
             .name = profile.nickname.isEmpty() ? QStringLiteral("未设置昵称") : profile.nickname,
             .idText = profile.shownNumber(),
             .isLiang = profile.isLiang,
             .vipLevel = profile.vipLevel,
             .level = profile.level},
            profile.userId,
            profile.avatarFrame};
}

QString balanceText(double balance, bool visible)
{
    // 12.5 gives "¥12.50".
    return visible ? "¥" + QString::number(balance, 'f', 2) : QStringLiteral("****");
}

MeMenuStep meMenuStepOf(const QString& route, bool desktop, const QString& ownId)
{
    using enum MeMenuStep::Kind;
    if (!desktop)
        return {Push, route};
    if (route.startsWith(u"/chat?")) {
        const Json query = Path::parse(route).query();
        // A chat route without a filled id or sessionId falls through and is selected in the pane
        // like other routes.
        if (const QString id = query.firstFilled("id", "sessionId").text(); !id.isEmpty())
            return {OpenChat, resolveSessionId(id, ownId)};
    }
    return {route.startsWith(u"/app_download") ? Push : Select, route};
}

QString meBackgroundOf(const QString& background, bool dark)
{
    if (background.isEmpty())
        return dark ? "assets/images/me/me_bg_dark.png" : "assets/images/me/me_bg_light.png";
    if (background.startsWith(u"http"))
        return background;
    // An empty result tells the caller that there is no picture to show.
    return resolveAsset(background).isEmpty() ? QString() : background;
}

std::optional<UploadedPicture> uploadedPictureOf(const Json& reply)
{
    // If "data" is absent or not an object, the fields are read from the top of the reply.
    const Json data = reply["data"].isObject() ? reply["data"] : reply;
    const QString url = data.firstFilled("originUrl", "url").text();
    if (url.isEmpty())
        return std::nullopt;
    return UploadedPicture{url, data.firstFilled("thumbUrl").text(url)};
}

QString shareTextOf(const QString& downloadPage)
{
    return downloadPage.isEmpty() ? QString() : "OndrelAPP下载链接：" + downloadPage;
}

} // namespace ondrel
