/*
 * Turns what is known of a user into the plain values that the profile page draws; no function
 * here keeps state between calls. faceOf is the centre: it fills a ProfileFace from one
 * ProfileInput, with nameOf and showsMoments settling the two choices that depend on friendship.
 * The remaining functions flatten a server reply, turn stored rows into a person and form the id
 * of a one-to-one conversation.
 */
#include "features/profile/pages/user_profile_rules.h"

#include "services/images/image_url.h"
#include "services/people/people_rows.h"

#include <array>

namespace ondrel {

namespace {

// Accepts JSON true, the text "1" and "true" in any letter case; whatever else comes in counts as
// off.
bool isOn(const Json& value)
{
    return value.isTrue() || value.text() == u"1" || value.text().compare(u"true", Qt::CaseInsensitive) == 0;
}

QString nameOf(const ProfileInput& input, const Profile& person)
{
    const QString remark = person.remark.value_or(QString());
    // Friendship moves the remark to the front. With the shown name "A" and the remark "B", a
    // friend is called "B" and a stranger "A".
    if (input.isFriend && !remark.isEmpty())
        return remark;
    QString name = firstFilled({person.showNickName, remark, person.nickname});
    if (name.isEmpty() && input.friendRow)
        name = firstFilled({input.friendRow->remarkNickName.value_or(QString()), input.friendRow->showNickName,
                            input.friendRow->nickname});
    return name.isEmpty() ? QStringLiteral("加载中...") : name;
}

bool showsMoments(const ProfileInput& input)
{
    if (input.isSelf)
        return true;
    // The defaults are opposite: without a flag that reads as on, a friend's moments are shown and
    // a stranger's stay hidden.
    if (input.isFriend)
        return !isOn(input.profile["noAllowHimLook"]);
    return isOn(input.profile["allowStrangerViewRecentTen"]);
}

} // namespace

ProfileFace faceOf(const ProfileInput& input)
{
    const Json& map = input.profile;
    const Profile& person = input.person;
    ProfileFace face;
    face.name = nameOf(input, person);
    face.signature = person.signature;
    face.sid = firstFilled({map["id"].text(), person.userId, input.userId});
    face.mark = person.beautifulMark == face.sid ? QString() : person.beautifulMark;
    face.avatar = person.avatar;
    if (face.avatar.isEmpty() && input.friendRow)
        face.avatar = input.friendRow->headImage;
    // Needs face.sid, so it comes after it; isOfficial below in turn needs this value and
    // face.name.
    face.frameOwner = input.isSelf ? input.ownId : face.sid;
    face.frame = person.avatarFrame;
    // Only a picture from the web: the value is the user's own choice.
    const QString background = map["background"].text();
    face.background = isWebUrl(background) ? background : QString();
    face.isLiang = person.isLiang;
    face.vipLevel = person.vipLevel;
    face.userLevel = int(map.first("userLevel", "level").optInteger().value_or(1));
    face.isOfficial = face.frameOwner == u"2" || face.name == u"官方客服" || face.name == u"Ondrel团队";
    face.showsMoments = showsMoments(input);
    face.online = isOn(map["online"]);
    face.busy = isOn(map["isBusy"]);
    return face;
}

QString privateSessionId(const QString& ownId, const QString& otherId)
{
    const qint64 own = parseInteger(ownId).value_or(0);
    const qint64 other = parseInteger(otherId).value_or(0);
    if (own <= 0 || other <= 0)
        return {};
    // The smaller number goes first, so both users arrive at the same id: 10 and 9 give "p2p_9_10"
    // from either side. Comparing as text would put 10 first.
    return QString("p2p_%1_%2").arg(std::min(own, other)).arg(std::max(own, other));
}

QJsonObject mergedProfileReply(const Json& reply)
{
    // Flat, so that a reader who steps into "data" or "friend" again finds what was laid over it here.
    QJsonObject merged = reply.object();
    constexpr std::array nested{"data", "user", "friend"};
    for (const char* key : nested)
        if (reply[key].isObject())
            merged.remove(key);
    // Later keys win, so "friend" overrides "user", which overrides "data", at each depth:
    // {"id":1,"data":{"id":2,"friend":{"id":3}}} ends with id 3. The removal has its own loop
    // before this one; done in here, it could drop a plain value named "user" just lifted out of
    // "data".
    for (const char* key : nested) {
        if (!reply[key].isObject())
            continue;
        const QJsonObject inner = mergedProfileReply(reply[key]);
        for (auto entry = inner.begin(); entry != inner.end(); ++entry)
            merged.insert(entry.key(), entry.value());
    }
    return merged;
}

Profile storedPersonOf(const FriendEntity& row, const QString& frame)
{
    Profile person = profileOf(row);
    // Replaces whatever frame profileOf set, even when the given one is empty.
    person.avatarFrame = frame;
    return person;
}

Profile storedPersonOf(const UserEntity& row, const QString& frame)
{
    Profile person = profileOf(row);
    person.avatarFrame = frame;
    return person;
}

} // namespace ondrel
