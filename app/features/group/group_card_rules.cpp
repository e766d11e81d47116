/*
 * Reduces loosely shaped JSON to plain values for the group cards, and checks the edit form's
 * texts. Both card variants choose their own name and picture, then share one helper that fills in
 * the rest and the default texts. The functions keep no state, so they can be called in any order.
 */
#include "features/group/group_card_rules.h"

#include "core/common/path.h"
#include "core/common/session_id_util.h"
#include "core/network/app_env.h"
#include "core/people/group.h"
#include "core/people/profile.h"

namespace ondrel {

namespace {

GroupFace faceOf(const Json& object, const QString& groupId, const QString& name, const QString& avatar)
{
    const Group group = Group::fromJson(object);
    // Only the notice and the member count are read from a nested "data" object; the Group above
    // gets the whole object.
    const Json data = object["data"].isObject() ? object["data"] : object;
    return {
        .name = firstFilled({name, "群聊"}),
        .number = firstFilled({group.beautifulMark, SessionIdUtil::bareGroupId(groupId)}),
        .avatar = avatar,
        .isLiang = group.isLiang,
        .notice = data.firstFilled("notice").text("暂无群公告"),
        .memberCount = int(data["memberCount"].integer()),
    };
}

} // namespace

GroupFace GroupFace::ofQrCard(const Json& object, const QString& groupId)
{
    const Group group = Group::fromJson(object);
    return faceOf(object, groupId, group.name, group.avatarThumb);
}

GroupFace GroupFace::ofInfoCard(const Json& object, const QString& groupId)
{
    const Group group = Group::fromJson(object);
    // A missing remark becomes an empty string here, which lets the group's own name take over; if
    // that is empty too, faceOf puts in "群聊".
    return faceOf(object, groupId, firstFilled({group.remark.value_or(QString()), group.name}),
                  firstFilled({group.avatar, group.avatarThumb}));
}

QString groupQrLink(const QString& groupId)
{
    return AppEnv::qrLinkUrl() +
           Path("/").with("scan", "true").with("groupId", SessionIdUtil::bareGroupId(groupId)).toString();
}

QString infoNumberLine(const GroupFace& face)
{
    // A count of 12 gives "12人"; zero or less gives no text.
    const QString count = face.memberCount > 0 ? QString::number(face.memberCount) + "人" : QString();
    return "ID: " + face.number + "  ·  " + count;
}

std::optional<GroupAvatar> groupAvatarOf(const Json& reply)
{
    const Json data = reply["data"].isPresent() ? reply["data"] : reply;
    const QString url = data.firstFilled("originUrl", "url").text();
    if (url.isEmpty())
        return std::nullopt;
    // Without a thumbnail the full address fills in, so code that draws the thumbnail still has
    // something to load.
    return GroupAvatar{url, data.firstFilled("thumbUrl").text(url)};
}

std::optional<QString> editRefusal(const QString& name, const QString& remark, const QString& nickname)
{
    // Only the name is required; an empty remark or nickname passes. This check comes first, so an
    // empty name is reported before an overlong remark.
    if (name.isEmpty())
        return "请输入群聊名称";
    // The order here decides which refusal is returned when several texts are too long.
    const std::pair<const QString&, const char*> texts[] = {
        {name, "群聊名称长度不能超过20个字符"},
        {remark, "群聊备注长度不能超过20个字符"},
        {nickname, "我在本群的昵称长度不能超过20个字符"},
    };
    // Exactly 20 units pass and 21 are refused. A character outside the Basic Multilingual Plane,
    // as many emoji are, counts as two.
    for (const auto& [text, refusal] : texts)
        if (text.size() > groupTextLimit)
            return QString(refusal);
    return std::nullopt;
}

} // namespace ondrel
