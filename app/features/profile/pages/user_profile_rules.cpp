#include "features/profile/pages/user_profile_rules.h"

#include "core/people/profile.h"
#include "services/images/image_url.h"

#include <array>

namespace ondrel {

namespace {

bool isOn(const Json& value)
{
    return value.isTrue() || value.text() == u"1" || value.text().compare(u"true", Qt::CaseInsensitive) == 0;
}

QString nameOf(const ProfileInput& input, const Profile& person)
{
    const QString remark = person.remark.value_or(QString());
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
    if (input.isFriend)
        return !isOn(input.profile["noAllowHimLook"]);
    return isOn(input.profile["allowStrangerViewRecentTen"]);
}

} // namespace

ProfileFace faceOf(const ProfileInput& input)
{
    const Json& map = input.profile;
    const Profile person = Profile::fromJson(map);
    ProfileFace face;
    face.name = nameOf(input, person);
    face.signature = person.signature;
    face.sid = firstFilled({map["id"].text(), input.userId});
    face.mark = person.beautifulMark == face.sid ? QString() : person.beautifulMark;
    face.avatar = person.avatar;
    if (face.avatar.isEmpty() && input.friendRow)
        face.avatar = input.friendRow->headImage;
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
    for (const char* key : nested) {
        if (!reply[key].isObject())
            continue;
        const QJsonObject inner = mergedProfileReply(reply[key]);
        for (auto entry = inner.begin(); entry != inner.end(); ++entry)
            merged.insert(entry.key(), entry.value());
    }
    return merged;
}

namespace {

/// The keys that both kinds of stored row fill.
struct StoredPerson {
    QString id;
    QString nickname;
    QString avatar;
    std::optional<QString> mark;
    int vipStatus;
    int isBfType;
};

QJsonObject withStored(QJsonObject base, const StoredPerson& person, const QString& frame)
{
    base.insert("id", person.id);
    base.insert("nickname", person.nickname);
    base.insert("nickName", person.nickname);
    base.insert("headImage", person.avatar);
    base.insert("avatar", person.avatar);
    base.insert("beautifulMark", person.mark.value_or(QString()));
    base.insert("vipStatus", person.vipStatus);
    base.insert("memberLevel", person.vipStatus);
    base.insert("isBfType", person.isBfType);
    base.insert("avatarAccessory", frame);
    return base;
}

} // namespace

QJsonObject localProfileOf(const FriendEntity& row, QJsonObject base, const QString& frame)
{
    base = withStored(base, {row.friendId, row.nickname, row.headImage, row.beautifulMark, row.vipStatus, row.isBfType},
                      frame);
    base.insert("showNickName", row.showNickName);
    base.insert("remarkNickName", row.remarkNickName.value_or(QString()));
    base.insert("noAllowHimLook", row.noAllowHimLook);
    return base;
}

QJsonObject localProfileOf(const UserEntity& row, QJsonObject base, const QString& frame)
{
    base =
        withStored(base, {row.userId, row.nickname, row.avatar, row.beautifulMark, row.vipStatus, row.isBfType}, frame);
    base.insert("signature", row.signature.value_or(QString()));
    return base;
}

} // namespace ondrel
