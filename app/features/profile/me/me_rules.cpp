#include "features/profile/me/me_rules.h"

#include "core/common/assets.h"
#include "core/common/path.h"
#include "core/common/session_id_util.h"
#include "core/people/profile.h"

namespace ondrel {

namespace {

int integerIn(const Json& value, int fallback)
{
    return int(parseInteger(value.text().trimmed()).value_or(fallback));
}

} // namespace

QJsonObject meProfileOf(const QJsonObject& raw, const std::optional<UserEntity>& user, const QString& cachedFrame)
{
    if (!raw.isEmpty())
        return raw;
    if (!user)
        return {};
    return {{"id", user->userId},
            {"nickName", user->nickname},
            {"userName", user->nickname},
            {"headImage", user->avatar},
            {"beautifulMark", user->beautifulMark.value_or(user->userId)},
            {"memberLevel", user->vipStatus},
            {"isBfType", QString::number(user->isBfType)},
            {"avatarAccessory", cachedFrame}};
}

MeHeaderFacts meHeaderOf(const QJsonObject& object)
{
    const Json profile(object);
    const Json level = profile.first("userLevel", "level");
    return {{.avatarUrl = profile.firstFilled("headImage", "avatar").text(),
             .name = profile.firstFilled("nickName", "userName").text("未设置昵称"),
             .idText = profile.firstFilled("beautifulMark", "userId", "id").text(),
             .isLiang = checkIsLiang(profile["isBfType"]),
             .vipLevel = integerIn(profile["memberLevel"], 0),
             .level = integerIn(level, 1)},
            profile.firstFilled("id", "userId").text(),
            profile.firstFilled("avatarAccessory", "headImageAccessory", "accessory").text()};
}

QString balanceText(double balance, bool visible)
{
    return visible ? "¥" + QString::number(balance, 'f', 2) : QStringLiteral("****");
}

MeMenuStep meMenuStepOf(const QString& route, bool desktop, const QString& ownId)
{
    using enum MeMenuStep::Kind;
    if (!desktop)
        return {Push, route};
    if (route.startsWith(u"/chat?")) {
        const Json query = Path::parse(route).query();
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
    return resolveAsset(background).isEmpty() ? QString() : background;
}

std::optional<UploadedPicture> uploadedPictureOf(const Json& reply)
{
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
