/*
 * Reduces loosely keyed server records, the user's profile and stored rows to plain values for
 * display. The owned number, the header and the selectable groups are built independently of one
 * another; the header relies on the level and frame helpers for its membership level and avatar
 * frame. Nothing is fetched or kept here, so a caller has to build a value again once its source
 * has changed.
 */
#include "features/mall/pages/my_premium_number_rules.h"

#include "core/common/assets.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

bool isGroupKind(int beType)
{
    return beType == groupNumberKind;
}

} // namespace

OwnedNumber OwnedNumber::of(const Json& record, int beType)
{
    const bool group = isGroupKind(beType);
    const Json inner = record["beautiful"].isObject() ? record["beautiful"] : Json();
    Json number = record.first("beSn", "beautifulMark", "beautifulNumber", "number");
    // The outer keys win, then "beautifulNo", then the mark nested inside "beautiful"; other kinds
    // stop at the outer keys.
    if (group)
        number = number.orElse(record["beautifulNo"]).orElse(inner["beautifulMark"]);
    Json expiry = record["expTime"];
    if (group && expiry.text().isEmpty())
        expiry = record["expireTime"];
    // A value that is no integer falls to -1 and so counts as in use, as any non-zero number does.
    const Json status = record["useStatus"];
    // Only absent, 0 and "0" are idle: false is not.
    const bool idle = !status.isPresent() || (!status.value().isBool() && status.integer(-1) == 0);
    // The expiry is cut at the "T": "2030-05-01T08:00:00" becomes "2030-05-01", and a text without
    // a "T" stays whole.
    return {
        .number = number.text(),
        .id = record.first("beId", "beautifulId", "id").orElse(inner["id"]),
        .expiry = expiry.text().isEmpty() ? QString("永久") : expiry.text().section('T', 0, 0),
        .inUse = !idle,
    };
}

NumberOwnerHeader numberOwnerHeaderOf(const Json& profile, const std::optional<UserEntity>& user,
                                      const QString& cachedFrame)
{
    // An empty object counts as no profile; otherwise it would blank out the stored user's
    // details.
    const bool fromServer = profile.isObject() && !profile.object().isEmpty();
    const Profile person = fromServer ? Profile::fromJson(profile) : user ? profileOf(*user) : Profile();
    // The stored row comes first for the id, while the name below prefers the profile.
    const QString userId = user ? user->userId : person.userId;
    const QString name = firstFilled({person.nickname, user ? user->nickname : QString(), "加载中..."});
    // Read from the profile alone: without one the level is 1, whatever the stored row holds.
    const std::optional<qint64> level = profile.first("userLevel", "level").optInteger();
    return {
        .userId = userId,
        .name = name,
        .avatar = person.avatar,
        .frame = frameSourceOf(firstFilled({person.avatarFrame, cachedFrame})),
        .vipLevel = fromServer ? numberOwnerVipLevelOf(profile)
                    : user     ? user->vipStatus
                               : 0,
        .isLiang = person.isLiang,
        .isOfficial = isOfficialAccount(userId, name),
        .userLevel = int(level.value_or(1)),
        // "0" is a number like any other here.
        .idText = firstFilled({person.beautifulMark, userId, "未知"}),
    };
}

int numberOwnerVipLevelOf(const Json& profile)
{
    // A level of 0 is not final: it falls through to the name.
    if (const qint64 level = profile.first("memberLevel", "vipStatus", "vipLevel").integer())
        return int(level);
    // The order of the tests matters, since "SVIP" also contains "VIP" and would come out as 1 if
    // that were tested first.
    const QString name = profile["memberLevelName"].text();
    return name.contains(u"至尊") ? 3 : name.contains(u"SVIP") ? 2 : name.contains(u"VIP") ? 1 : 0;
}

QString frameSourceOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u"http://") || trimmed.startsWith(u"https://"))
        return trimmed;
    return resolveAsset(trimmed).isEmpty() ? QString() : trimmed;
}

QList<SelectableGroup> selectableGroupsOf(const QList<GroupSummaryEntity>& rows, const QString& userId)
{
    QList<SelectableGroup> groups;
    // Without this, an empty id would match rows whose owner is empty too.
    if (userId.isEmpty())
        return groups;
    for (const GroupSummaryEntity& row : rows) {
        if (row.ownerId != userId || row.quit)
            continue;
        groups.append({
            .id = row.groupId,
            .name = firstFilled(
                {row.remarkGroupName.value_or(QString()), row.showGroupName, row.name, "群聊_" + row.groupId}),
            .avatar = row.headImage,
            .beautifulMark = row.beautifulMark.value_or(QString()),
        });
    }
    return groups;
}

} // namespace ondrel
