#pragma once

#include "core/common/json.h"

#include <QString>

// What the group's own cards show, and the rules of the forms that create and edit a group, without widgets.

namespace ondrel {

/// What the QR card and the card seen from outside show of a group object, which may be absent or odd.
struct GroupFace {
    /// The QR card: the group's own name, and the thumbnail first.
    static GroupFace ofQrCard(const Json& group, const QString& groupId);
    /// The card seen from outside: the user's remark first, and the full picture first.
    static GroupFace ofInfoCard(const Json& group, const QString& groupId);

    QString name;
    /// The premium number, else the id.
    QString number;
    QString avatar;
    bool isLiang = false;
    QString notice;
    int memberCount = 0;
};

/// What the QR card encodes: the web front's link that the scanner takes to the group's card.
QString groupQrLink(const QString& groupId);

/// "ID: 7  ·  12人"; the count is left out when there is none.
QString infoNumberLine(const GroupFace& face);

/// A group's picture and its thumbnail, as an upload gave them.
struct GroupAvatar {
    QString url;
    QString thumb;

    bool operator==(const GroupAvatar&) const = default;
};

/// From an upload's reply: its "data" or itself, "originUrl" else "url", and "thumbUrl" else that address. None when
/// the reply names no address.
std::optional<GroupAvatar> groupAvatarOf(const Json& reply);

/// The longest name, remark or own nickname of the edit form, in UTF-16 units.
inline constexpr int groupTextLimit = 20;

/// The refusal of the first of the edit form's trimmed texts that is empty where it must not be, or too long.
std::optional<QString> editRefusal(const QString& name, const QString& remark, const QString& nickname);

} // namespace ondrel
