/*
 * Serves the recharge packages, the pages of a user's bills and the pages of the users he has
 * invited. Packages are fixed and bills come from Wallets, while a WalletBook generates each team
 * on the first request and then keeps it through the state file. The portraits and frames must be
 * published before the first team is made, so addWalletRoutes does that before it adds its routes.
 * Bills and teams share one paging function.
 */
#include "core/common/clock.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/server.h"
#include "devserver/wallets.h"

#include <QDateTime>
#include <QPainter>

namespace ondrel::devserver {

namespace {

constexpr qint64 hourMs = 3'600'000;

/// Every account's invited users, newest first. An account gets its first ones when it first asks.
struct WalletBook {
    static constexpr char keptAs[] = "walletBook";

    static constexpr int teamSize = 57;

    // The times in a team are counted back from the first request, and later calls return that
    // same list, so pages stay consistent with one another.
    QJsonArray& teamOf(UserId user)
    {
        if (!teams.contains(user))
            teams[user] = firstTeam(user, nowMs());
        return teams[user];
    }

    // Only the teams are saved; portraits and frames are published anew at every start.
    QJsonObject save() const { return {{"teams", saved(teams)}}; }

    void load(const Json& data) { teams = loaded(data["teams"]); }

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

    /// Names as people choose them, each once in a team.
    static QString inviteeName(int index)
    {
        static const char16_t* const surnames[] = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"赵", u"黄",
                                                   u"周", u"吴", u"徐", u"孙", u"马", u"朱", u"胡", u"郭"};
        static const char16_t* const given[] = {u"子涵", u"雨桐", u"浩然", u"欣怡", u"梓轩", u"诗琪", u"俊杰", u"晓雯",
                                                u"一鸣", u"嘉怡", u"思远", u"可馨", u"宇航", u"若曦", u"天佑", u"静怡"};
        constexpr int count = int(std::size(surnames));
        // The given name shifts by one after each full round of surnames, so names repeat only
        // after 16 × 16 = 256 members. Index 1 takes surname 1 with given name 1, index 17 takes
        // surname 1 with given name 2.
        return QString::fromUtf16(surnames[index % count]) + QString::fromUtf16(given[(index / count + index) % count]);
    }

    QJsonArray firstTeam(UserId user, qint64 now) const
    {
        static const char* const levels[] = {"黄金会员", "", "白银会员", "", "钻石会员"};
        QJsonArray list;
        for (int index = 0; index < teamSize; ++index) {
            // Members lie 13 hours apart, which puts the newest first: index 0 joined 2 hours ago,
            // index 56 joined 730 hours ago.
            const qint64 at = now - (index * 13 + 2) * hourMs;
            // Leaves room for 100 members per user, so teams do not share ids as long as teamSize
            // stays within that. User 10001 has 1000105 at index 5.
            QJsonObject member{{"id", user * 100 + index}, {"nickName", inviteeName(index)}};
            // Indexes 4, 13, 22 and so on have a phone number in place of a nickname.
            if (index % 9 == 4) {
                member["nickName"] = "";
                member["phone"] = QString("139%1").arg(10000000 + index * 7919, 8, 10, QChar('0'));
            }
            // Every third member goes without a portrait. The check for an empty list also keeps
            // the modulo from dividing by zero.
            if (!avatars.isEmpty() && index % 3 != 2)
                member["headImage"] = avatars[index % avatars.size()];
            // Dividing by 4 first makes the frames alternate: indexes 0, 4 and 8 take frames 0, 1
            // and 0. The bare index is a multiple of 4 here and would always pick frame 0 of the
            // two.
            if (!frames.isEmpty() && index % 4 == 0)
                member["avatarAccessory"] = frames[(index / 4) % frames.size()];
            member["memberLevelName"] = levels[index % std::size(levels)];
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(at);
            // The creation time varies in form: indexes 0 to 4 give a text, milliseconds, a text,
            // a date object and no field at all.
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

    Lists teams;
};

// The stroke is centred on the radius, so the ring reaches 0.44 + 0.03 = 0.47 of the side and is
// not cut off at the edge. For side 160 that is 75.2 of the 80 available.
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
    // The size is held between 1 and 100, and a page number below 1 is read as 1, so the first
    // index is never negative.
    const qint64 size = std::clamp<qint64>(request.query["pageSize"].integer(20), 1, 100);
    const qint64 first = (std::max<qint64>(request.query["pageNo"].integer(1), 1) - 1) * size;
    QJsonArray records;
    // Stops at the end of the list: page 3 of 57 entries by 20 runs from 40 to 56 and has 17
    // records. A page past the end has none but still reports the total.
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
        // A coin costs a yuan, as in the packages that the client has built in.
        QJsonArray packages;
        // Braced lists are evaluated from left to right, so id and sort get the same number within
        // a package.
        int sort = 0;
        for (const int coins : {60, 300, 500, 1000, 2000, 5000})
            packages.append(QJsonObject{{"id", ++sort},
                                        {"packageName", QString("%1翎币").arg(coins)},
                                        {"amount", coins},
                                        {"price", coins},
                                        {"sort", sort}});
        return packages;
    });
    server.get("/wallet/bill/page", [&server](const Request& request) {
        return pageOf(server.state<Wallets>().billsOf(server, request.userId), request);
    });
    server.get("/user/myTeam", [&book](const Request& request) {
        // The total goes as a text, as the service sends it.
        QJsonObject page = pageOf(book.teamOf(request.userId), request);
        page["total"] = QString::number(page["total"].toInteger());
        // The page sits in a data field of its own inside the envelope's data.
        return QJsonObject{{"data", page}};
    });
}

} // namespace ondrel::devserver
