#pragma once

#include "core/common/json.h"

#include <QList>
#include <QString>

#include <optional>

/// The membership levels of the VIP centre, without widgets.
namespace ondrel::vipLevels {

struct Package {
    /// The commodity to buy; none in the offline configuration, which cannot be bought.
    std::optional<qint64> id;
    QString duration;
    /// As the server wrote it, shown after "¥".
    QString price;
};

struct Level {
    /// In the success toast.
    QString name;
    QString desc;
    /// After "当前等级：".
    QString level;
    QString bgImage;
    /// What `paintVipIcon` draws: an asset, an address or Base64 data.
    QString icon;
    /// 1 VIP, 2 SVIP, 3 至尊; 0 for a commodity that names none.
    int memberLevel = 1;
    /// As the server sends them.
    Json friendLimit;
    Json searchCount;
    Json groupMemberLimit;
    QList<Package> packages;
};

/// What the page shows until the first answer: the three levels, none of them for sale.
QList<Level> offline();

/// The commodities grouped by level, by ascending level; the packages and a level's name in the server's order.
QList<Level> ofCommodities(const QJsonArray& commodities);

/// The levels of the last good answer in this process. It holds nothing of the user, so it outlives sign-outs.
QList<Level>& cached();

/// The date of an expiry sent as epoch seconds, epoch milliseconds or a date text, as "yyyy-MM-dd" in local time;
/// "-" for nothing, and a text that is no date as it came, cut before its first "T".
QString formatExpireTime(const Json& value);

struct Privilege {
    QString icon;
    QString title;
    /// The second line, or empty.
    QString detail;
};

/// The twelve of a level; a missing level has the defaults.
QList<Privilege> privilegesOf(const Level* level);

/// `index` brought inside a list of `size`; 0 for an empty one.
int clampIndex(int index, qsizetype size);

} // namespace ondrel::vipLevels
