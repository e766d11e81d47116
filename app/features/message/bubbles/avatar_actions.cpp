#include "features/message/bubbles/avatar_actions.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/group_store.h"
#include "services/account/account_providers.h"
#include "services/api/group_api_service.h"
#include "shared/navigation/responsive_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// How the profile page names the way in which two people met.
constexpr int metInGroup = 2;

Task<> showAvatarInViewer(QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks)
{
    QString avatar;
    if (callbacks.avatarRefresh)
        avatar = (co_await orElse(callbacks.avatarRefresh())).value_or(QString());
    if (!avatar.startsWith(u"http"))
        avatar = inputs.message.senderAvatar;
    if (avatar.startsWith(u"http"))
        ResponsiveUtil::push(
            host, Path("/photo_viewer").with("url", avatar).with("canSave", inputs.allowedDespite(inputs.forbidSave)));
}

} // namespace

Task<> handleAvatarTap(QWidget* host, BubbleInputs inputs, BubbleCallbacks callbacks, QPoint place)
{
    const ChatMessage& message = inputs.message;
    const bool isOtherMember = inputs.isGroup() && !message.isSelf;
    Payload position = host->mapToGlobal(place);

    if (isOtherMember && !inputs.isAdministrator() && message.roleLabel != u"群主" && message.roleLabel != u"管理员") {
        const QString groupId = SessionIdUtil::groupIdOf(inputs.sessionId);
        const auto stored = co_await orElse(db().read(store::getGroupSummary, currentUserId(), groupId));
        bool isForbidden = stored && stored->isForbidAddFriend;
        if (!stored) {
            isForbidden = parseBool((co_await orElse(GroupApiService::getGroupInfo(groupId)))["isForbidAddFriend"]);
            position = {};
        }
        if (isForbidden) {
            ToastUtil::show("群管理员已禁止普通成员互相添加好友");
            co_return co_await showAvatarInViewer(host, inputs, callbacks);
        }
    }

    const Path profile = Path("/user_profile").with("id", message.senderId).with("isSelf", message.isSelf);
    co_await ResponsiveUtil::push(host, isOtherMember ? profile.with("source", metInGroup) : profile, position);
    if (callbacks.avatarRefresh)
        callbacks.avatarRefresh();
}

} // namespace ondrel
