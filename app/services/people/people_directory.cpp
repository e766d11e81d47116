#include "services/people/people_directory.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/session_store.h"
#include "core/database/user_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/people_rows.h"

namespace ondrel {

namespace {

/// The row keeps what the server says of a friend; its presence follows the pushed frames alone.
void saveAnswer(Db& db, const QString& owner, const QString& userId, QJsonObject object, const Profile& profile)
{
    object.remove("online");
    object.remove("isBusy");
    if (!Json(object).first("friendId", "id", "userId").isPresent())
        object["id"] = userId;
    store::saveFriendFromJson(db, owner, object);
    UserEntity user = store::getUser(db, userId).value_or(UserEntity{.userId = userId});
    user.nickname = firstFilled({profile.nickname, user.nickname});
    user.avatar = firstFilled({profile.avatar, user.avatar});
    user.vipStatus = profile.vipLevel;
    user.isBfType = profile.isLiang ? 1 : 0;
    if (!profile.beautifulMark.isEmpty())
        user.beautifulMark = profile.beautifulMark;
    store::saveUser(db, user);
    if (const QString name = profile.shownName(); !name.isEmpty() || !profile.avatar.isEmpty())
        store::updateP2pSessionInfo(db, owner, userId, name, profile.avatar);
    if (!profile.avatar.isEmpty())
        store::updateGroupMemberGlobalAvatar(db, owner, userId, profile.avatar);
}

} // namespace

PeopleDirectory& PeopleDirectory::instance()
{
    static ProcessWide<PeopleDirectory> one;
    return one.get();
}

void PeopleDirectory::learn(const Profile& profile, Profile::Source source)
{
    if (profile.userId.isEmpty() || profile == Profile{.userId = profile.userId})
        return;
    Profile merged = peek(profile.userId);
    merged.merge(profile, source);
    publish(profile.userId, merged);
}

void PeopleDirectory::watchStore(const QString& userId, const QObject* life)
{
    readStored(userId);
    // Only a change of the stored presence counts: the row may know less of it than the server's answer.
    auto presence = std::make_shared<std::optional<std::pair<bool, bool>>>();
    store::watchFriend(life, account(), userId, [this, presence, userId](const std::optional<FriendEntity>& row) {
        // A friend no more: the remark was the account's, and goes with the friendship.
        if (!row) {
            if (std::exchange(*presence, std::nullopt))
                learn({.userId = userId, .remark = QString()});
            return;
        }
        Profile stored = profileOf(*row);
        const std::pair now{row->online, row->isBusy};
        if (std::exchange(*presence, now) == now) {
            stored.online.reset();
            stored.busy.reset();
        }
        learn(stored, Profile::Source::whole);
    });
}

Task<> PeopleDirectory::readStored(QString userId)
{
    // A stranger is known to the store only by what the chats have said of them.
    if (const auto user = co_await orElse(db().read(store::getUser, userId))) {
        Profile stored = profileOf(*user);
        stored.merge(peek(userId));
        publish(userId, stored);
    }
}

Task<bool> PeopleDirectory::fetch(QString userId)
{
    const QString owner = account();
    Json answer = co_await orElse(ContactsApiService::findFriend(userId));
    if (!answer.isObject())
        answer = co_await orElse(AuthApiService::findUserById(userId, false));
    if (!answer.isObject())
        co_return false;
    QJsonObject object = Json(answer["data"].isObject() ? answer["data"] : answer).object();
    for (const char* key : {"user", "friend"})
        if (object[key].isObject())
            object = object[key].toObject();
    Profile profile = Profile::fromJson(object);
    profile.userId = userId;
    // Where the answer is silent about presence, the stored row's stands; the service's own account has none.
    if (!profile.online || !profile.busy) {
        const auto row = co_await orElse(db().read(store::getFriend, owner, userId));
        if (row || userId != u"1") {
            profile.online = profile.online.value_or(row && row->online);
            profile.busy = profile.busy.value_or(row && row->isBusy);
        }
    }
    // An answer without the key says nothing of the remark, which the account keeps.
    if (!profile.avatarFrame.isEmpty())
        UserAvatarFrameHelper::setAccessory(userId, profile.avatarFrame);
    learn(profile, Profile::Source::whole);
    co_return co_await succeeds(db().write(saveAnswer, owner, userId, object, peek(userId)));
}

} // namespace ondrel
