#include "features/settings/pages/clear_friends_rules.h"

#include "services/contacts/abnormal_friends.h"

namespace ondrel {

AbnormalKind abnormalKindOf(const QString& type)
{
    if (type == u"banned")
        return {"清理被封禁的好友", FriendCategory::banned};
    if (type == u"unregistered")
        return {"清理已注销账号的好友", FriendCategory::unregistered};
    if (type == u"deleted_me")
        return {"清理删除自己的好友", FriendCategory::deletedMe};
    if (type == u"blacklisted_me")
        return {"清理把自己加入黑名单的好友", {}, true};
    return {"清理异常好友", FriendCategory::banned};
}

} // namespace ondrel
