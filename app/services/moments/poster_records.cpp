/*
 * Turns JSON into moments, comments and page results and writes the moments back for the cache.
 * Single values are read leniently, with 0 for a number that cannot be read, but a list element
 * that is not an object throws and ends the whole conversion. Some fields may stand on the moment
 * or on its nested user, and the moment's own value comes first. The written form has those
 * resolved values at the top, so reading it back needs no user object.
 */
#include "services/moments/poster_records.h"

#include "core/common/error.h"

namespace ondrel {

namespace {

/// A real number fails like any text that is no decimal integer. Qt's JSON holds 12.0 as 12, so only 12.5 and its
/// like fail here.
int integerOf(const Json& value)
{
    const qint64 number = parseInteger(value.text()).value_or(0);
    // Limits the value instead of letting it wrap: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The exception passes through every enclosing fromJson, so a bare number among one moment's
// `likeUsers` fails the entire page.
template <class Record>
QList<Record> listOf(const Json& value)
{
    QList<Record> records;
    for (const Json& element : value.items()) {
        if (!element.isObject())
            throw Error("动态数据格式错误");
        records.append(Record::fromJson(element));
    }
    return records;
}

// Calls the toJson of each record, which for comments leads back here for their children.
template <class Record>
QJsonArray toJsonArray(const QList<Record>& records)
{
    QJsonArray array;
    for (const Record& record : records)
        array.append(record.toJson());
    return array;
}

// Keeps an empty text that was sent apart from a value that was not sent.
std::optional<QString> optionalText(const Json& value)
{
    return value.isPresent() ? std::optional(value.text()) : std::nullopt;
}

/// The level's number first; only a level of 0 leaves it to the level's name.
int vipStatusOf(const Json& object, const Json& user)
{
    const Json level = object.first("memberLevel", "vipStatus").orElse(user.first("memberLevel", "vipStatus"));
    const Json name = object["memberLevelName"].orElse(user["memberLevelName"]);
    const int status = level.isPresent() ? integerOf(level) : 0;
    // Any level other than 0 wins over the name. A level that cannot be read counts as 0 and so
    // leaves the decision to the name.
    if (status != 0 || !name.isPresent())
        return status;
    const QString text = name.text();
    // The order matters, because "SVIP" contains "VIP": tested the other way round, it would give
    // 1 instead of 2. A name with "至尊" gives 3, whatever else it contains.
    return text.contains(u"至尊") ? 3 : text.contains(u"SVIP") ? 2 : text.contains(u"VIP") ? 1 : 0;
}

} // namespace

PosterInteractUserVO PosterInteractUserVO::fromJson(const Json& object)
{
    // Filled by position, so the order must match the declaration of the members; all three are
    // texts, and the compiler would not notice a swap.
    return {object["id"].text(), object["nickName"].text(), object["avatar"].text()};
}

QJsonObject PosterInteractUserVO::toJson() const
{
    return {{"id", id}, {"nickName", nickName}, {"avatar", avatar}};
}

PosterComment PosterComment::fromJson(const Json& object)
{
    // Replies are read by the same function through `children`, to whatever depth the JSON has; a
    // comment without replies ends the recursion.
    return {
        .id = object["id"].text(),
        .discussantId = object["discussantId"].text(),
        .superiorId = object["superiorId"].text(),
        .createTime = object["createTime"].text(),
        .discussText = object["discussText"].text(),
        .discussImages = object["discussImages"].text(),
        .posterId = object["posterId"].text(),
        .nickName = object["nickName"].text(),
        .avatar = object["avatar"].text(),
        .children = listOf<PosterComment>(object["children"]),
    };
}

QJsonObject PosterComment::toJson() const
{
    return {{"id", id},
            {"discussantId", discussantId},
            {"superiorId", superiorId},
            {"createTime", createTime},
            {"discussText", discussText},
            {"discussImages", discussImages},
            {"posterId", posterId},
            {"nickName", nickName},
            {"avatar", avatar},
            {"children", toJsonArray(children)}};
}

PosterDTO PosterDTO::fromJson(const Json& object)
{
    // Anything but an object is replaced by an empty value, so the fallbacks to the user below
    // simply find nothing.
    const Json user = object["user"].isObject() ? object["user"] : Json();
    // Counts as liked when it is true, the number 1 or the text "1".
    const Json liked = object["isLiked"];
    // The accessory may come under several keys, tried in this order. An empty text is stored as
    // no accessory.
    const QString accessory =
        object.first("avatarAccessory", "headImageAccessory", "accessory", "avatarFrame", "pendant", "pendantUrl")
            .text();
    // Designated initialisers have to follow the order in which the members are declared, so a new
    // field must go in at the same place in both.
    return {
        .id = object["id"].text(),
        .posterId = object["posterId"].text(),
        .invitationText = object["invitationText"].text(),
        .invitationVp = object["invitationVp"].text(),
        .invitationVideo = object["invitationVideo"].text(),
        .createTime = object["createTime"].text(),
        .updateTime = object["updateTime"].text(),
        .likesNumber = integerOf(object["likesNumber"]),
        .commentsNumber = integerOf(object["commentsNumber"]),
        .quantityNumber = integerOf(object["quantityNumber"]),
        .issueCity = object["issueCity"].text(),
        .isLiked = liked.isTrue() || liked.text() == u"1",
        .nickName = object["nickName"].text(),
        .avatar = object["avatar"].text(),
        .avatarAccessory = accessory.isEmpty() ? std::nullopt : std::optional(accessory),
        .likeUsers = listOf<PosterInteractUserVO>(object["likeUsers"]),
        .posterComments = listOf<PosterComment>(object["posterComments"]),
        .vipStatus = vipStatusOf(object, user),
        .isBfType = integerOf(object["isBfType"].orElse(user["isBfType"])),
        .beautifulMark = optionalText(object["beautifulMark"].orElse(user["beautifulMark"])),
    };
}

QJsonObject PosterDTO::toJson() const
{
    // The level goes out as "vipStatus", already worked out. With no "memberLevel" or level name
    // in the written form, vipStatusOf() reads the same number back.
    return {{"id", id},
            {"posterId", posterId},
            {"invitationText", invitationText},
            {"invitationVp", invitationVp},
            {"invitationVideo", invitationVideo},
            {"createTime", createTime},
            {"updateTime", updateTime},
            {"likesNumber", likesNumber},
            {"commentsNumber", commentsNumber},
            {"quantityNumber", quantityNumber},
            {"issueCity", issueCity},
            {"isLiked", isLiked},
            {"nickName", nickName},
            {"avatar", avatar},
            {"likeUsers", toJsonArray(likeUsers)},
            {"posterComments", toJsonArray(posterComments)},
            {"vipStatus", vipStatus},
            {"isBfType", isBfType},
            {"beautifulMark", beautifulMark ? QJsonValue(*beautifulMark) : QJsonValue()}};
}

QStringList PosterDTO::images() const
{
    if (invitationVp.isEmpty())
        return {};
    // Two forms are accepted, a JSON array and a list separated by commas; the brackets decide
    // which is tried.
    if (invitationVp.startsWith(u'[') && invitationVp.endsWith(u']')) {
        const Json list = Json::parse(invitationVp);
        // Bracketed text that yields no array is taken whole as a single address.
        if (!list.isArray())
            return {invitationVp};
        QStringList urls;
        for (const Json& url : list.items())
            urls.append(url.text());
        return urls;
    }
    QStringList urls;
    // Blank parts are skipped, so "a,,b" gives two addresses and a trailing comma adds none.
    for (const QString& part : invitationVp.split(u','))
        if (!part.trimmed().isEmpty())
            urls.append(part);
    return urls;
}

PosterPageResult PosterPageResult::fromJson(const Json& object)
{
    // Also filled by position: the records, the current page, then the number of pages. Swapping
    // the last two would still compile.
    return {listOf<PosterDTO>(object["records"]), integerOf(object["current"]), integerOf(object["pages"])};
}

} // namespace ondrel
