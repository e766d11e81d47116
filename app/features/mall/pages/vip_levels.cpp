/*
 * Builds the membership levels of the VIP centre, from constants or from the server's commodities,
 * and derives texts from them. Both builders go through one helper that pairs a level number with
 * its card and animation, so a level looks the same from either source. Commodities are folded
 * into levels as they are read: the first of a level number creates the level, later ones only add
 * a package to it. The state kept here is a process-wide list, handed out as a reference that a
 * caller can also write through.
 */
#include "features/mall/pages/vip_levels.h"

#include "core/common/process_wide.h"

#include <QDateTime>

namespace ondrel::vipLevels {

namespace {

constexpr char assetFolder[] = "assets/images/me/huiyuan/";
constexpr char fixedLevel[] = "12级";
constexpr char defaultDesc[] = "开通会员享受更多权益";

/// The card and the animation of a level.
std::pair<QString, QString> looksOf(int memberLevel)
{
    // A number other than 2 and 3, such as the 0 of a commodity without a level, gets the plain
    // VIP look.
    switch (memberLevel) {
    case 2: return {QString(assetFolder) + "svip_card.png", "assets/json/svip.json"};
    case 3: return {QString(assetFolder) + "zhizun_vip_card.png", "assets/json/zhizunvip.json"};
    default: return {QString(assetFolder) + "vip_card.png", "assets/json/vip.json"};
    }
}

Level levelOf(int memberLevel, QString name, QString desc, Json friendLimit, Json searchCount, Json groupMemberLimit)
{
    const auto [card, icon] = looksOf(memberLevel);
    return {.name = std::move(name),
            .desc = std::move(desc),
            .level = fixedLevel,
            .bgImage = card,
            .icon = icon,
            .memberLevel = memberLevel,
            .friendLimit = std::move(friendLimit),
            .searchCount = std::move(searchCount),
            .groupMemberLimit = std::move(groupMemberLimit)};
}

QList<Package> offlinePackages(std::initializer_list<const char*> prices)
{
    QList<Package> packages;
    // Prices pair with durations by position, so a list may hold at most three: a fourth would
    // read past this array.
    const char* durations[] = {"1个月", "3个月", "12个月"};
    int index = 0;
    for (const char* price : prices)
        packages.append({std::nullopt, durations[index++], price});
    return packages;
}

qint64 integerOf(const Json& value)
{
    return parseInteger(value.text()).value_or(0);
}

QString localDate(qint64 epochMs)
{
    return QDateTime::fromMSecsSinceEpoch(epochMs).toString("yyyy-MM-dd");
}

} // namespace

QList<Level> offline()
{
    QList<Level> levels{
        levelOf(1, "VIP会员", defaultDesc, QJsonValue(1000), QJsonValue(10000), QJsonValue(1000)),
        levelOf(2, "SVIP会员", defaultDesc, QJsonValue(2000), QJsonValue(10000), QJsonValue(2000)),
        levelOf(3, "至尊会员", "会员到期时间：2026-12-30", QJsonValue(5000), QJsonValue(10000), QJsonValue(3000)),
    };
    // These indexes rely on the order of the list above.
    levels[0].packages = offlinePackages({"888", "2688", "10000"});
    levels[1].packages = offlinePackages({"2888", "8666", "33888"});
    levels[2].packages = offlinePackages({"6888", "18888", "69999"});
    return levels;
}

QList<Level> ofCommodities(const QJsonArray& commodities)
{
    QList<Level> levels;
    for (const Json& commodity : Json(commodities).items()) {
        const int memberLevel = int(integerOf(commodity["memberLevel"]));
        auto found = std::ranges::find(levels, memberLevel, &Level::memberLevel);
        if (found == levels.end()) {
            // Name and limits are taken from the first commodity of a level; differing values in
            // later ones are ignored.
            levels.append(levelOf(memberLevel, commodity["memberName"].text("VIP会员"), defaultDesc,
                                  commodity["friendLimit"].orElse(QJsonValue(1000)),
                                  commodity["searchCount"].orElse(QJsonValue(10000)),
                                  commodity["groupMemberLimit"].orElse(QJsonValue(1000))));
            // The append may have moved the elements, so the iterator from the search is taken
            // anew.
            found = levels.end() - 1;
        }
        found->packages.append(
            {integerOf(commodity["id"]), commodity["productText"].text("1个月"), commodity["listPrice"].text("0")});
    }
    std::ranges::stable_sort(levels, {}, &Level::memberLevel);
    return levels;
}

QList<Level>& cached()
{
    static ProcessWide<QList<Level>> one;
    return one.get();
}

QString formatExpireTime(const Json& value)
{
    const QString text = value.text();
    if (text.isEmpty())
        return "-";
    // The length of the text tells the unit: "1700000000" has 10 characters and is multiplied by
    // 1000, "1700000000000" has 13 and counts as milliseconds. Zero and negative numbers go on to
    // the date parser.
    if (const auto number = parseInteger(text); number && *number > 0)
        return localDate(text.size() <= 10 ? *number * 1000 : *number);
    if (const auto parsed = parseDateText(text))
        return localDate(*parsed);
    return text.contains('T') ? text.section('T', 0, 0) : text;
}

QList<Privilege> privilegesOf(const Level* level)
{
    const auto whole = [level](Json Level::* key, qint64 fallback) {
        return QString::number(level ? (level->*key).integer(fallback) : fallback);
    };
    // The number of groups is the level number itself: level 3 gives "3个", a null level "1个".
    const QString upgrades = QString::number(level ? level->memberLevel : 1);
    return {
        {"1.png", "头像挂件", {}},
        {"2.png", "聊天背景", {}},
        {"3.png", "聊天气泡", {}},
        {"4.png", "个性头像", {}},
        {"5.png", "Ondrel等级", {}},
        {"6.png", "在线状态", {}},
        {"7.png", "会员无广告", {}},
        {"8.png", "好友请求", "无限制"},
        {"9.png", "搜索次数", whole(&Level::searchCount, 10000) + "次"},
        {"10.png", "好友上线", whole(&Level::friendLimit, 1000) + "人"},
        {"11.png", "组群人数", whole(&Level::groupMemberLimit, 1000) + "人"},
        {"12.png", "可升级群", upgrades + "个"},
    };
}

int clampIndex(int index, qsizetype size)
{
    // The empty list is answered first, since `std::clamp` must not get an upper bound of -1. With
    // a size of 3, index 5 becomes 2 and -1 becomes 0.
    return size <= 0 ? 0 : std::clamp(index, 0, int(size) - 1);
}

} // namespace ondrel::vipLevels
