#pragma once

#include "core/common/json.h"
#include "core/database/entities.h"

// What the page of owned premium numbers reads from the server's records, the profile and the store.

namespace ondrel {

/// The kinds, by `beType`.
inline const QStringList ownedNumberKinds{"个人靓号", "群组靓号", "会议靓号"};
inline constexpr int groupNumberKind = 1;

/// An owned number as its card and its confirm dialog both show it.
struct OwnedNumber {
    /// Keys that the server writes as it pleases: a group number may also carry its text as "beautifulNo" or inside
    /// "beautiful".
    static OwnedNumber of(const Json& record, int beType);

    /// The number's text; empty when the record names none.
    QString number;
    /// What a group number is applied by; absent when the record names none.
    Json id;
    /// "永久", or the date part of the expiry.
    QString expiry;
    bool inUse = false;
};

/// What the header shows of the signed-in user.
struct NumberOwnerHeader {
    QString userId;
    QString name;
    QString avatar;
    /// An address or a bundled asset; empty for none.
    QString frame;
    int vipLevel = 0;
    bool isLiang = false;
    bool isOfficial = false;
    int userLevel = 1;
    /// The premium number, else the user id, else "未知".
    QString idText;

    bool operator==(const NumberOwnerHeader&) const = default;
};

/// From the last own profile, else the signed-in user's row; `cachedFrame` stands in when the profile wears none.
NumberOwnerHeader numberOwnerHeaderOf(const Json& profile, const std::optional<UserEntity>& user,
                                      const QString& cachedFrame);

/// The level that the header shows: `memberLevel`, `vipStatus` or `vipLevel` as an integer, else the level that
/// `memberLevelName` names. An expiry alone makes no member.
int numberOwnerVipLevelOf(const Json& profile);

/// A frame as the server gives it: an http address, or else only the name of a bundled asset. Anything else, a local
/// path above all, is no frame.
QString frameSourceOf(const QString& text);

/// A group of the user's that a group number may go on.
struct SelectableGroup {
    QString id;
    QString name;
    QString avatar;
    QString beautifulMark;

    bool operator==(const SelectableGroup&) const = default;
};

/// The groups that `userId` owns and has not quit, in the store's order.
QList<SelectableGroup> selectableGroupsOf(const QList<GroupSummaryEntity>& rows, const QString& userId);

} // namespace ondrel
