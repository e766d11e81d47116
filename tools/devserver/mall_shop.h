#pragma once

#include "devserver/server.h"

namespace ondrel::devserver {

/// The mall's goods, who owns what and the membership orders: `server.state<MallShop>()`. Prices are whole cents.
struct MallShop {
    static constexpr char keptAs[] = "mall";

    /// A premium number: on sale until it has an owner.
    struct Number {
        qint64 id = 0;
        /// 0 personal, 1 a group's, 2 a meeting's.
        int beType = 0;
        /// The plaza group it is shown under.
        QString group;
        QString mark;
        qint64 cents = 0;
        UserId owner = 0;
        qint64 boughtAt = 0;
        /// Of a group number: the group that wears it, or 0.
        qint64 usedOn = 0;
        /// Of a personal number: the one that the owner shows.
        bool inUse = false;
    };

    /// A decoration on sale, for ever: 1 pendant, 2 chat background, 3 bubble, 4 custom avatar.
    struct Decoration {
        qint64 id = 0;
        int type = 1;
        /// 1 VIP, 2 SVIP, 3 至尊.
        int vipLevel = 1;
        QString title;
        qint64 cents = 0;
        QString fileUrl;
    };

    /// A user's decoration record: its own id is what "/userDecoration/setDecoration" takes.
    struct Owned {
        qint64 id = 0;
        UserId owner = 0;
        qint64 decoration = 0;
        bool enabled = false;
        qint64 boughtAt = 0;
    };

    /// A VIP package.
    struct Commodity {
        qint64 id = 0;
        int memberLevel = 1;
        QString memberName;
        QString productText;
        int months = 1;
        qint64 cents = 0;
    };

    struct MemberOrder {
        qint64 id = 0;
        UserId owner = 0;
        QString orderNo;
        /// 0 待支付, 1 支付成功, 2 已关闭, 3 已退款, 4 已取消.
        int status = 1;
        QString memberName;
        int months = 0;
        qint64 cents = 0;
        qint64 createTime = 0;
    };

    qint64 nextId();
    Number* number(qint64 id);
    Decoration* decoration(qint64 id);

    QJsonObject save() const;
    void load(const Json& saved);

    QList<Number> numbers;
    QList<Decoration> decorations;
    QList<Owned> owned;
    QList<Commodity> commodities;
    QList<MemberOrder> orders;
    qint64 lastId = 0;
};

} // namespace ondrel::devserver
