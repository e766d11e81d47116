#include "core/people/group.h"

#include "core/people/profile.h"

namespace ondrel {

Group Group::fromJson(const Json& answer)
{
    const Json object = answer["data"].isObject() ? answer["data"] : answer;
    const QString avatar = object.first("headImage", "groupHeadImage", "avatar").text();
    return {
        .groupId = object.first("groupId", "id").text(),
        .name = object.first("name", "groupName").text(),
        .showGroupName = object["showGroupName"].text(),
        .remark = object["remarkGroupName"].optText(),
        .avatar = avatar,
        .avatarThumb = object["headImageThumb"].text(avatar),
        .level = int(object.first("groupLevel", "level", "vipStatus").integer()),
        .isLiang = checkIsLiang(object["isBfType"]),
        .beautifulMark = object["beautifulMark"].text(),
        .ownerId = object.first("ownerId", "groupOwnerId").text(),
        .quit = object["quit"].flag() || object["isQuit"].flag(),
        .ownNickname = object.firstFilled("showNickName", "remarkNickName").text(),
    };
}

QString Group::shownName(const QString& fallback) const
{
    return firstFilled({remark.value_or(QString()), showGroupName, name, fallback});
}

} // namespace ondrel
