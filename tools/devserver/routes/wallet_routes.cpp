#include "core/common/clock.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/server.h"

#include <QDateTime>
#include <QPainter>

namespace ondrel::devserver {

namespace {

constexpr qint64 hourMs = 3'600'000;

/// Every account's bills and invited users, newest first. An account gets its first ones when it first asks.
struct WalletBook {
    static constexpr char keptAs[] = "walletBook";

    static constexpr int billCount = 47;
    static constexpr int teamSize = 57;

    QJsonArray& billsOf(UserId user)
    {
        if (!bills.contains(user))
            bills[user] = firstBills(nowMs());
        return bills[user];
    }

    QJsonArray& teamOf(UserId user)
    {
        if (!teams.contains(user))
            teams[user] = firstTeam(user, nowMs());
        return teams[user];
    }

    QJsonObject save() const { return {{"bills", saved(bills)}, {"teams", saved(teams)}}; }

    void load(const Json& data)
    {
        bills = loaded(data["bills"]);
        teams = loaded(data["teams"]);
    }

    /// Published once for all members: portraits and frames.
    QStringList avatars;
    QStringList frames;

private:
    using Lists = QHash<UserId, QJsonArray>;

    static QJsonObject saved(const Lists& lists)
    {
        QJsonObject all;
        for (auto each = lists.begin(); each != lists.end(); ++each)
            all[QString::number(each.key())] = *each;
        return all;
    }

    static Lists loaded(const Json& saved)
    {
        Lists lists;
        const QJsonObject all = saved.object();
        for (auto each = all.begin(); each != all.end(); ++each)
            lists[each.key().toLongLong()] = each->toArray();
        return lists;
    }

    /// Every kind of change and every form of time the client meets: numbers and texts of epoch seconds and
    /// milliseconds, dates with and without a zone, and a text that is no date.
    static QJsonArray firstBills(qint64 now)
    {
        static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 6};
        QJsonArray list;
        for (int index = 0; index < billCount; ++index) {
            const int kind = kinds[index % std::size(kinds)];
            const bool income = kind == 1 || kind == 5 || kind == 8 || kind == 9 || kind == 11 || kind == 12;
            const qint64 at = now - (index * 7 + 1) * hourMs;
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
            QJsonValue time;
            switch (index % 7) {
            case 0: time = at; break;
            case 1: time = at / 1000; break;
            case 2: time = QString::number(at / 1000); break;
            case 3: time = local.toUTC().toString(Qt::ISODateWithMs); break;
            case 4: time = local.toString("yyyy-MM-dd HH:mm:ss"); break;
            case 5: time = local.toOffsetFromUtc(8 * 3600).toString(Qt::ISODate); break;
            // Slashes make it no date-time, so the client shows it cleaned.
            default: time = local.toString("yyyy/MM/dd'T'HH:mm:ss.zzz'+0800'"); break;
            }
            QJsonObject bill{
                {"id", 5000 + billCount - index},
                {"changeType", kind},
                {"direction", income ? 1 : 2},
                {"changeAmount", index % 4 == 3 ? QJsonValue(QString::number(index + 0.5)) : index * 10 + 6},
                {"createTime", time}};
            if (kind == 6)
                bill["remark"] = index % 2 ? "系统调整" : "";
            if (kind == 0)
                bill["remark"] = "活动奖励";
            list.append(bill);
        }
        return list;
    }

    QJsonArray firstTeam(UserId user, qint64 now) const
    {
        static const char* const levels[] = {"黄金会员", "", "白银会员", "", "钻石会员"};
        QJsonArray list;
        for (int index = 0; index < teamSize; ++index) {
            const qint64 at = now - (index * 13 + 2) * hourMs;
            QJsonObject member{{"id", user * 100 + index}, {"nickName", QString("好友%1").arg(index + 1)}};
            if (index % 9 == 4) {
                member["nickName"] = "";
                member["phone"] = QString("139%1").arg(10000000 + index * 7919, 8, 10, QChar('0'));
            }
            if (!avatars.isEmpty() && index % 3 != 2)
                member["headImage"] = avatars[index % avatars.size()];
            if (!frames.isEmpty() && index % 4 == 0)
                member["avatarAccessory"] = frames[(index / 4) % frames.size()];
            member["memberLevelName"] = levels[index % std::size(levels)];
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
            if (index % 5 == 3)
                member["createTime"] = QJsonObject{{"year", local.date().year()},
                                                   {"monthValue", local.date().month()},
                                                   {"dayOfMonth", local.date().day()}};
            else if (index % 5 != 4)
                member["createTime"] = index % 2 ? QJsonValue(at) : QJsonValue(local.toString("yyyy-MM-dd HH:mm:ss"));
            list.append(member);
        }
        return list;
    }

    Lists bills;
    Lists teams;
};

QImage paintRing(QRgb color, int side = 160)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgb(color), side * 0.06));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.44, side * 0.44);
    return image;
}

/// Page `pageNo` of 20 or of "pageSize", as the records and the total.
QJsonObject pageOf(const QJsonArray& all, const Request& request)
{
    const qint64 size = std::clamp<qint64>(request.query["pageSize"].integer(20), 1, 100);
    const qint64 first = (std::max<qint64>(request.query["pageNo"].integer(1), 1) - 1) * size;
    QJsonArray records;
    for (qint64 index = first; index < std::min<qint64>(first + size, all.size()); ++index)
        records.append(all[index]);
    return {{"records", records}, {"total", all.size()}, {"current", request.query["pageNo"].integer(1)}};
}

} // namespace

void addWalletRoutes(Server& server)
{
    WalletBook& book = server.state<WalletBook>();
    for (int variant = 0; variant < 4; ++variant)
        book.avatars.append(publishPicture(server, "member.png", [variant] { return paintAvatar(variant + 3, 160); }));
    for (const QRgb color : {0xf5b84dU, 0x7c6cf0U})
        book.frames.append(publishPicture(server, "frame.png", [color] { return paintRing(color); }));

    server.get("/wallet/recharge/package/list", [](const Request&) {
        // Out of order, one off sale, and one known only by its name and a price with a fraction.
        return QJsonArray{
            QJsonObject{{"id", 3}, {"packageName", "300翎币"}, {"amount", 300}, {"price", 300}, {"sort", 3}},
            QJsonObject{{"id", 1}, {"packageName", "60翎币"}, {"amount", 60}, {"price", 60}, {"sort", 1}},
            QJsonObject{{"id", 9}, {"packageName", "停售套餐"}, {"amount", 9999}, {"price", 1}, {"status", 1}},
            QJsonObject{{"id", 2}, {"packageName", "VIP 500 coins"}, {"price", "49.9"}, {"sort", "2"}},
            QJsonObject{{"id", 4}, {"packageName", "1000翎币"}, {"coins", 1000}, {"price", 1000}, {"sort", 4}},
            QJsonObject{{"id", 5}, {"packageName", "2000翎币"}, {"num", "2000"}, {"price", 2000}, {"sort", 5}},
        };
    });
    server.get("/wallet/bill/page",
               [&book](const Request& request) { return pageOf(book.billsOf(request.userId), request); });
    server.get("/user/myTeam", [&book](const Request& request) {
        // The total goes as a text, as the service sends it.
        QJsonObject page = pageOf(book.teamOf(request.userId), request);
        page["total"] = QString::number(page["total"].toInteger());
        return QJsonObject{{"data", page}};
    });
}

} // namespace ondrel::devserver
