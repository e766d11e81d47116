/*
 * Writes a user's new avatar into the stored rows in one job and then passes it to the people
 * directory, which learns of it only when the job has succeeded.
 */
#include "services/contacts/profile_avatar_copies.h"

#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/group_member_store.h"
#include "core/database/session_store.h"
#include "services/contacts/friend_settings_service.h"
#include "services/people/people_directory.h"

namespace ondrel {

Task<> copyProfileAvatar(QString owner, QString userId, QString avatar)
{
    // An empty avatar is no news, and must not wipe the stored ones.
    if (owner.isEmpty() || userId.isEmpty() || avatar.isEmpty())
        co_return;
    co_await db().write([=](Db& db) {
        auto session = friendSessionOf(db, owner, userId, SessionIdUtil::resolve(userId, owner));
        // A conversation that already shows this avatar is not saved again.
        if (session && session->avatar != avatar) {
            session->avatar = avatar;
            store::saveSession(db, *session);
        }
        store::updateFriendAvatar(db, owner, userId, avatar);
        store::updateGroupMemberGlobalAvatar(db, owner, userId, avatar);
    });
    people().learn({.userId = userId, .avatar = avatar});
}

} // namespace ondrel
