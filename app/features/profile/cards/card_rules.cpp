/*
 * Works out the plain values that the share cards draw, and the link and share text that go with
 * them. Both card builders take name, avatar and marks from the same owner function, so the two
 * cards agree about their owner. No state is kept between calls: equal inputs give equal cards,
 * which lets a page compare the new card with the one it shows.
 */
#include "features/profile/cards/card_rules.h"

#include "core/common/path.h"

#include <QTextBoundaryFinder>

namespace ondrel {

namespace {

/// A long name is cut where a character ends, never inside an emoji or between a letter and its marks.
QString cutName(const QString& name)
{
    constexpr qsizetype limit = 40;
    if (name.size() <= limit)
        return name;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    characters.setPosition(limit);
    // A limit that falls inside a character steps back to its start: an emoji in units 39 and 40
    // moves the end from 40 to 39, and the emoji is dropped whole.
    qsizetype end = characters.isAtBoundary() ? limit : characters.toPreviousBoundary();
    // A first character longer than the limit is cut between code points.
    if (end <= 0)
        end = limit - (name[limit].isLowSurrogate() ? 1 : 0);
    return name.left(end);
}

} // namespace

CardOwner cardOwnerOf(const OwnProfile& own, const std::optional<UserEntity>& user)
{
    const QString name = firstFilled({own.nickname, user ? user->nickname : QString()});
    return {.name = name.isEmpty() ? QStringLiteral("Ondrel用户") : cutName(name),
            .avatarUrl = user ? user->avatar : QString(),
            .isLiang = own.isLiang,
            .vipLevel = own.vipLevel};
}

PersonalCard personalCardOf(const OwnProfile& own, const std::optional<UserEntity>& user)
{
    const QString userId = user ? user->userId : QString();
    const QString shownId =
        firstFilled({own.beautifulMark, user ? user->beautifulMark.value_or(QString()) : QString()});
    return {.owner = cardOwnerOf(own, user),
            .userId = userId,
            .shownId = shownId.isEmpty() ? userId : shownId,
            .frame = own.avatarFrame,
            .level = own.level};
}

QString personalQrLink(const QString& linkBase, const QString& userId)
{
    // The path alone would make a text that is not empty, and callers tell a missing address by
    // the empty one.
    if (linkBase.isEmpty())
        return {};
    return linkBase + Path("/").with("scan", "true").with("userId", userId).toString();
}

InviteCard inviteCardOf(const OwnProfile& own, const std::optional<UserEntity>& user)
{
    // A missing row, or a gender other than 1, ends in the female sign.
    return {.owner = cardOwnerOf(own, user),
            .isMale = user && user->gender == 1,
            .code = own.inviteCode.isEmpty() ? QStringLiteral("请重新登录获取") : own.inviteCode};
}

QString inviteShareText(const QString& code, const QString& downloadPage)
{
    return "我在Ondrel等你，快来和我一起聊天吧！我的邀请码是: " + code + " \n下载注册链接: " + downloadPage;
}

} // namespace ondrel
