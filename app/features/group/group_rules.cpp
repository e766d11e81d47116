/*
 * Holds the fixed table of group rule switches, from which a switch's title, key, messages and
 * section are read. A section name stands only on the first row of its section and holds until the
 * next row that has one, so moving rows can move them to another section.
 */
#include "features/group/group_rules.h"

namespace ondrel {

// The list is static, so the returned span stays valid after the call; it must not be made a
// local. Each inverted row also has a true fallback and each other row a false one, so every
// switch is off where the group lacks its key. For "isAllowSendLink", a missing key reads as true,
// and true != true is off; a stored false gives on, and turning the switch on sends false.
std::span<const GroupRuleSwitch> groupRuleSwitches()
{
    static const QList<GroupRuleSwitch> rows{
        {"禁止转发群内图片和视频", "isForbidForward", false, false, "已禁止转发群内图片视频", "已允许转发群内图片视频",
         "群功能设置"},
        {"禁止保存群内图片和视频", "isForbidSave", false, false, "已禁止保存群内图片视频", "已允许保存群内图片视频"},
        {"禁止收藏群内图片和视频", "isForbidCollect", false, false, "已禁止收藏群内图片视频", "已允许收藏群内图片视频"},
        {"禁止普通成员发链接", "isAllowSendLink", true, true, "已禁止普通成员发链接", "已允许普通成员发链接"},
        {"全员禁言", "isAllMuted", false, false, "已开启全员禁言", "已关闭全员禁言", "成员管理"},
        {"禁止普通成员邀请好友", "isAllowInvite", true, true, "已禁止普通成员邀请好友", "已允许普通成员邀请好友"},
        {"禁止普通成员分享名片", "isAllowShareCard", true, true, "已禁止普通成员分享名片", "已允许普通成员分享名片"},
        {"禁止普通成员修改昵称", "isForbidModifyNick", false, false, "已禁止普通成员修改昵称",
         "已允许普通成员修改昵称"},
        {"禁止成员查看成员列表", "isForbidViewMembers", false, false, "已禁止成员查看成员列表",
         "已允许成员查看成员列表"},
        {"禁止成员互相添加好友", "isForbidAddFriend", false, false, "已禁止成员互相添加好友", "已允许成员互相添加好友"},
        {"关闭成员加入/退出通知", "isCloseMemberChangeNotice", false, false, "已关闭成员加入退出通知",
         "已开启成员加入退出通知"},
        {"开启申请审核", "isApply", false, false, "已开启申请审核", "已关闭申请审核", "加群设置"},
        {"禁止通过群号查找群聊", "isAllowSearchGroup", true, true, "已禁止群号查找", "已允许群号查找"},
    };
    return {rows.constData(), std::size_t(rows.size())};
}

} // namespace ondrel
