#pragma once

#include "devserver/server.h"

#include <QSet>

#include <map>

namespace ondrel::devserver {

/// The meeting memberships on sale and the meetings that the service has opened: `server.state<MeetingBook>()`. A
/// membership itself lives on the profile, as "maxMeetingCount" and "meetingVipExpireTime" (epoch milliseconds).
struct MeetingBook {
    static constexpr char keptAs[] = "meetings";

    struct Package {
        qint64 id = 0;
        QString title;
        /// How many people its meetings may hold.
        int maxCount = 0;
        qint64 cents = 0;
        int months = 12;
        QString productText;
    };

    struct Meeting {
        /// The meeting number, which is also the media server's room.
        QString roomId;
        UserId host = 0;
        int maxParticipants = 0;
        bool ended = false;
        /// The identities that the host or an administrator made administrators.
        QSet<QString> admins;
        /// The name that an identity shows, from its join or a rename.
        std::map<QString, QString> names;
    };

    /// A participant's identity on the media server: one per account, so that a second device replaces the first.
    static QString identityOf(UserId user) { return QString::number(user); }

    const Package* package(qint64 id) const;
    /// A new meeting with a number of its own.
    Meeting& open(UserId host, int maxParticipants);
    /// None when the number is unknown or the meeting has ended.
    Meeting* live(const QString& roomId);

    QJsonObject save() const;
    void load(const Json& saved);

    /// For 300, 500 and 1000 people, ids 6 to 8.
    QList<Package> packages{
        {6, "基础版", 300, 9900, 12, "有效期12个月，可创建最多300人的会议"},
        {7, "标准版", 500, 19900, 12, "有效期12个月，可创建最多500人的会议，支持屏幕共享与连麦管理"},
        {8, "旗舰版", 1000, 39900, 12, "有效期12个月，可创建最多1000人的会议，尊享全部会议权益"},
    };
    std::map<QString, Meeting> meetings;
    qint64 lastNumber = 0;
};

} // namespace ondrel::devserver
