/*
 * Turns the server's differently keyed objects into `Profile` values, joins several views of one
 * person, and derives the names, marks and badges that are shown. The readers take an answer out
 * of its wrapper, pick each field from a list of possible keys, and leave a field empty or absent
 * when the answer does not tell it. `merge` relies on that difference to decide what may replace a
 * known value. Requests and notices go through a table of keys per side, and fall back on the
 * ordinary reader for a nested person.
 */
#include "core/people/profile.h"

#include <array>
#include <limits>

namespace ondrel {

namespace {

// Each endpoint names a person's fields its own way; these are all the ways, in the order they are trusted.
Json nicknameIn(const Json& object)
{
    // Some write an empty "nickName" beside the real "nickname".
    return object.firstFilled("nickName", "nickname", "userName", "name");
}

Json avatarIn(const Json& object)
{
    return object.first("headImage", "avatar", "avatarUrl", "headImageThumb");
}

Json frameIn(const Json& object)
{
    return object.first("avatarAccessory", "headImageAccessory", "accessory", "avatarFrame", "pendant", "pendantUrl");
}

int vipLevelIn(const Json& object)
{
    // "userLevel" is the ordinary level, which has its own icons.
    const int level = parseVipStatus(object.first("memberLevel", "vipStatus", "vipLevel"), object["memberLevelName"]);
    // A level of 0 or below is not final: the plain VIP marks below can still raise it to 1.
    if (level > 0)
        return level;
    const bool isVip = object["isVIP"].isTrue() || object["vipStatus"].isTrue() || object["vipExpireTime"].isPresent();
    return isVip ? 1 : 0;
}

std::optional<AccountState> stateIn(const Json& object)
{
    // The ban is tested first, so an account that is banned and also has status 1 counts as
    // banned.
    if (object["isBanned"].flag())
        return AccountState::banned;
    if (object.contains("status"))
        return object["status"].integer() == 1 ? AccountState::closed : AccountState::active;
    // With no "status", an "isBanned" that is present but not set still proves an active account.
    // With neither key the state stays unknown, and a merge keeps the older one.
    return object.contains("isBanned") ? std::optional(AccountState::active) : std::nullopt;
}

Json unwrapped(Json answer)
{
    // Each step goes on from the object just opened, so {"data": {"user": {...}}} ends at the
    // inner user. The order of the keys matters: a "data" inside a "user" is not opened.
    for (const char* key : {"data", "user", "friend"})
        if (answer[key].isObject())
            answer = answer[key];
    return answer;
}

/// The service writes "null" for a user who was never seen.
std::optional<QString> timeIn(const Json& value)
{
    const QString time = value.text();
    return time.isEmpty() || time == u"null" ? std::nullopt : std::optional(time);
}

std::optional<bool> optFlag(const Json& object, const char* key)
{
    // A missing key stays apart from false, so that an answer silent about presence does not turn
    // a user offline in a merge.
    return object.contains(key) ? std::optional(object[key].flag()) : std::nullopt;
}

} // namespace

Profile Profile::fromJson(const Json& answer)
{
    // All keys below are read from the innermost object, never from the wrapper.
    const Json object = unwrapped(answer);
    return {
        .userId = object.first("userId", "friendId", "id").text(),
        .nickname = nicknameIn(object).text(),
        .showNickName = object.first("showNickName", "showNickname").text(),
        .remark = object.contains("remarkNickName") ? std::optional(object["remarkNickName"].text()) : std::nullopt,
        .avatar = avatarIn(object).text(),
        .avatarFrame = frameIn(object).text(),
        .vipLevel = vipLevelIn(object),
        .beautifulMark = object.first("beautifulMark", "beautiful_mark").text(),
        .isLiang = checkIsLiang(object["isBfType"]),
        .vipStatus = int(object["vipStatus"].integer()),
        .isBfType = int(object["isBfType"].integer()),
        .online = optFlag(object, "online"),
        .busy = optFlag(object, "isBusy"),
        .lastOfflineTime = timeIn(object["lastOfflineTime"]),
        .state = stateIn(object),
        .signature = object["signature"].text(),
        .companyName = object["companyName"].text(),
    };
}

// The fields left out keep their defaults, which a partial merge skips. A sender can therefore be
// merged into a known person without wiping the VIP marks, state or remark.
Profile Profile::senderOf(const Json& record)
{
    // A message's other keys (its status, a remark) speak of the message or of its reader, never of the sender.
    return {
        .userId = record.first("sendId", "fromId", "senderId").text(),
        .nickname = record.first("sendNickName", "senderName", "senderNickName", "senderNickname", "publisherNickName")
                        .orElse(nicknameIn(record))
                        .text()
                        .trimmed(),
        .avatar = record.first("headImage", "senderAvatarUrl", "sendHeadImage", "senderAvatar", "publisherAvatar")
                      .orElse(avatarIn(record))
                      .text()
                      .trimmed(),
        .avatarFrame = frameIn(record).text(),
    };
}

QString Profile::shownName(const QString& fallback) const
{
    // An absent remark and a removed one both count as empty here, and the next name takes over.
    return firstFilled({remark.value_or(QString()), showNickName, nickname, fallback});
}

bool Profile::isOfficial() const
{
    return isOfficialAccount(userId, shownName());
}

QString Profile::vipBadge() const
{
    return vipBadgeOf(vipLevel);
}

QString Profile::shownNumber() const
{
    // "0" stands for no premium number.
    return firstFilled({beautifulMark == u"0" ? QString() : beautifulMark, userId});
}

QString Profile::stateMark() const
{
    // An unknown state is treated as active and so gets no mark.
    switch (state.value_or(AccountState::active)) {
    case AccountState::closed: return "已注销";
    case AccountState::banned: return "已封禁";
    case AccountState::active: break;
    }
    return {};
}

void Profile::merge(const Profile& newer, Source source)
{
    // The roles are swapped: the second-hand view becomes the base and this profile is merged over
    // it as a partial source. With nickname "A" and no avatar here, and "B" with an avatar there,
    // the result is "A" with that avatar.
    if (source == Source::fallback) {
        Profile filled = newer;
        // Presence is dropped from the second-hand view, so an unknown online or busy value stays
        // unknown instead of being filled from it.
        filled.online = filled.busy = std::nullopt;
        filled.merge(*this);
        *this = filled;
        return;
    }
    // An empty text never erases a known one, not even from a whole source.
    const auto take = [](QString& own, const QString& other) {
        if (!other.isEmpty())
            own = other;
    };
    take(userId, newer.userId);
    take(nickname, newer.nickname);
    take(showNickName, newer.showNickName);
    take(avatar, newer.avatar);
    take(avatarFrame, newer.avatarFrame);
    take(beautifulMark, newer.beautifulMark);
    take(signature, newer.signature);
    take(companyName, newer.companyName);
    // Presence decides here, not content: an empty remark means that the user removed it, and it
    // has to replace the old one.
    remark = newer.remark.has_value() ? newer.remark : remark;
    online = newer.online.has_value() ? newer.online : online;
    busy = newer.busy.has_value() ? newer.busy : busy;
    lastOfflineTime = newer.lastOfflineTime.has_value() ? newer.lastOfflineTime : lastOfflineTime;
    state = newer.state.has_value() ? newer.state : state;
    // Only a whole source may lower a mark. When the known VIP level is 2 and the newer one 0, a
    // whole source sets 0, while a partial one leaves 2.
    const bool whole = source == Source::whole;
    vipLevel = whole || newer.vipLevel > 0 ? newer.vipLevel : vipLevel;
    isLiang = whole ? newer.isLiang : isLiang || newer.isLiang;
    vipStatus = whole || newer.vipStatus != 0 ? newer.vipStatus : vipStatus;
    isBfType = whole || newer.isBfType != 0 ? newer.isBfType : isBfType;
}

namespace {

// The keys of one side of a record. An array with a single key has null as its second entry, and
// `object` is null where the side has no nested person, so readers test both before use.
struct Side {
    Party party;
    const char* id;
    std::array<const char*, 2> names;
    std::array<const char*, 2> avatars;
    const char* object;
};

const Side& sideOf(Party party)
{
    static constexpr Side sides[] = {
        {Party::sender, "sendId", {"sendNickName", "sendName"}, {"sendHeadImage"}, "sendUser"},
        {Party::receiver, "recvId", {"recvNickName", "recvName"}, {"recvHeadImage"}, nullptr},
        {Party::inviter, "inviterId", {"inviterNickName", "inviterName"}, {"inviterHeadImage"}, "inviter"},
        {Party::invitee, "inviteeId", {"inviteeNickName", "inviteeName"}, {"inviteeHeadImage"}, "invitee"},
        {Party::actor,
         "operatorId",
         {"operatorNickName", "senderNickname"},
         {"operatorHeadImage", "senderAvatar"},
         nullptr},
        // A notice that names no publisher stands under its sender's name.
        {Party::publisher,
         "publisherId",
         {"publisherNickName", "sendNickName"},
         {"publisherAvatar", "sendHeadImage"},
         nullptr},
    };
    // The search result is used as found, so each `Party` value needs its row in the table.
    return *std::ranges::find(sides, party, &Side::party);
}

// The first key that the record contains wins, even if its text is empty; null entries are
// skipped.
Json firstOf(const Json& record, const std::array<const char*, 2>& keys)
{
    for (const char* key : keys)
        if (key && record.contains(key))
            return record[key];
    return {};
}

} // namespace

Profile partyOf(const Json& record, Party party)
{
    const Side& keys = sideOf(party);
    const Json object = keys.object ? record[keys.object] : Json();
    // A nested value that is no object is taken as the bare name: {"inviterId": "7", "inviter":
    // "Ann"} gives the id "7" and the nickname "Ann".
    const Profile own = object.isObject() ? Profile::fromJson(object) : Profile{.nickname = object.text()};
    // The id is chosen by content, so an empty flat id gives way to the nested one.
    return {.userId = firstFilled({record[keys.id].text(), own.userId}),
            .nickname = firstOf(record, keys.names).orElse(Json(own.nickname)).text(),
            .avatar = firstOf(record, keys.avatars).orElse(Json(own.avatar)).text()};
}

bool namesParty(const Json& record, Party party)
{
    return std::ranges::any_of(sideOf(party).names, [&](const char* key) { return key && record.contains(key); });
}

bool namesPerson(const Json& object)
{
    return object.contains("nickName") || object.contains("userName");
}

bool isOfficialAccount(const QString& userId, const QString& shownName)
{
    const bool officialName = shownName == u"官方客服" || shownName == u"Ondrel团队";
    // Id "2" is official under any name. Another id needs both an official name and an entry in
    // the title table: id "9" called "官方客服" is refused, and so is id "3" under its own title.
    return userId == u"2" || (officialName && !officialTitle(userId).isEmpty());
}

QString officialTitle(const QString& userId)
{
    static const QHash<QString, QString> titles{
        {"1", "官方客服"}, {"2", "Ondrel团队"}, {"3", "翎群聊"}, {"4", "Ondrel助手"}, {"5", "Ondrel小管家"}};
    return titles.value(userId);
}

QString vipBadgeOf(int vipLevel)
{
    // The top badges need an exact match, so a level above 3, such as 7, falls back to "vip".
    return vipLevel == 3 ? "zhizunvip" : vipLevel == 2 ? "svip" : vipLevel > 0 ? "vip" : "";
}

QString firstFilled(std::initializer_list<QString> texts)
{
    // The pointer leads into the list itself, so the text is copied out before the call ends.
    const auto* found = std::ranges::find_if(texts, [](const QString& text) { return !text.isEmpty(); });
    return found == texts.end() ? QString() : *found;
}

// Tries three readings in turn: an exact word, a number other than zero, then a word inside the
// level's name. A status of "0" with the name "SVIP" therefore gives 2.
int parseVipStatus(const Json& status, const Json& levelName)
{
    static constexpr struct {
        int level;
        QStringView word;
        QStringView inName;
    } levels[] = {{3, u"zhizunvip", u"至尊"}, {2, u"svip", u"SVIP"}, {1, u"vip", u"VIP"}};

    const QString text = status.text().toLower();
    for (const auto& known : levels)
        if (text == known.word)
            return known.level;
    using Limits = std::numeric_limits<int>;
    // Zero and text that is no number both go on to the level's name. Other numbers are returned
    // as they are, negative ones included, held only to the range of int.
    if (const qint64 number = parseInteger(text).value_or(0))
        return int(std::clamp<qint64>(number, Limits::min(), Limits::max()));
    // The order of the table matters, because "SVIP" also contains "VIP": with the VIP row first,
    // each SVIP name would give 1.
    for (const auto& known : levels)
        if (levelName.text().contains(known.inName))
            return known.level;
    return 0;
}

bool checkIsLiang(const Json& value)
{
    // Only these two texts count, in any case and with spaces around them; a number such as 2 is
    // not a premium mark.
    const QString text = value.text().trimmed().toLower();
    return text == u"1" || text == u"true";
}

} // namespace ondrel
