#include "features/profile/cards/card_rules.h"

#include "core/common/path.h"
#include "core/people/profile.h"

#include <QTextBoundaryFinder>

namespace ondrel {

namespace {

int integerIn(const Json& value, int fallback)
{
    return int(parseInteger(value.text().trimmed()).value_or(fallback));
}

/// A long name is cut where a character ends, never inside an emoji or between a letter and its marks.
QString cutName(const QString& name)
{
    constexpr qsizetype limit = 40;
    if (name.size() <= limit)
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    characters.setPosition(limit);
    qsizetype end = characters.isAtBoundary() ? limit : characters.toPreviousBoundary();
    // A first character longer than the limit is cut between code points.
    if (end <= 0)
        end = limit - (name[limit].isLowSurrogate() ? 1 : 0);
    return name.left(end);
}

} // namespace

CardOwner cardOwnerOf(const Json& raw, const std::optional<UserEntity>& user)
{
    QString name = raw.firstFilled("nickName", "nickname").text();
    if (name.isEmpty() && user)
        name = user->nickname;
    return {.name = name.isEmpty() ? QStringLiteral("Ondrel用户") : cutName(name),
            .avatarUrl = user ? user->avatar : QString(),
            .isLiang = checkIsLiang(raw["isBfType"]),
            .vipLevel = integerIn(raw["memberLevel"], 0)};
}

PersonalCard personalCardOf(const Json& raw, const std::optional<UserEntity>& user)
{
    const QString userId = user ? user->userId : QString();
    QString shownId = raw["beautifulMark"].text();
    if (shownId.isEmpty() && user)
        shownId = user->beautifulMark.value_or(QString());
    return {.owner = cardOwnerOf(raw, user),
            .userId = userId,
            .shownId = shownId.isEmpty() ? userId : shownId,
            .frame = raw.firstFilled("avatarAccessory", "headImageAccessory", "accessory").text(),
            .level = integerIn(raw.first("userLevel", "level"), 1)};
}

QString personalQrLink(const QString& linkBase, const QString& userId)
{
    if (linkBase.isEmpty())
        return {};
    return linkBase + Path("/").with("scan", "true").with("userId", userId).toString();
}

InviteCard inviteCardOf(const Json& raw, const std::optional<UserEntity>& user)
{
    const QString code = raw["inviteCode"].text();
    return {.owner = cardOwnerOf(raw, user),
            .isMale = user && user->gender == 1,
            .code = code.isEmpty() ? QStringLiteral("请重新登录获取") : code};
}

QString inviteShareText(const QString& code, const QString& downloadPage)
{
    return "我在Ondrel等你，快来和我一起聊天吧！我的邀请码是: " + code + " \n下载注册链接: " + downloadPage;
}

} // namespace ondrel
