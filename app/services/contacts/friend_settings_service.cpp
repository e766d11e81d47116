/*
 * Changes a friend's switches, remark, blacklisting and chat, keeping the server, the store and
 * the memory of this device in step. Most changes ask the server first and write the store only
 * when it agrees; `setRemark` works the other way round and undoes its write on failure, and
 * `clearChat` and `remember` send nothing. Each method reads the owner before its first
 * `co_await`, so that later writes stay with the account that asked. The switches share one table,
 * from which `setSwitch` and `placeOf` take their row by the enum's value.
 */
#include "services/contacts/friend_settings_service.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "core/network/api_exception.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/api/message_api_service.h"
#include "services/contacts/user_profile_memory.h"
#include "services/message/session_memory_manager.h"
#include "services/moments/orbiel_cache.h"

#include <QDateTime>

namespace ondrel {

namespace {

// One switch: where its value is kept, how the server is told and how the friend's row is written.
// The lambdas in the table capture nothing, which lets them convert to these plain function
// pointers.
struct SwitchRule {
    FriendSwitchPlace place;
    Task<Json> (*send)(const QString& friendId, const QString& sessionId, bool on);
    void (*storeInFriend)(Db&, const QString&, const QString&, bool);
};

/// In the order of `FriendSwitch`.
constexpr SwitchRule switchRules[] = {
    {{"isTop", &SessionEntity::isTop, &FriendEntity::isTop},
     [](const QString&, const QString& sessionId, bool on) { return MessageApiService::setSessionTop(on, sessionId); },
     store::updateFriendTop},
    {{"isDnd", &SessionEntity::isDnd, &FriendEntity::isDnd},
     [](const QString&, const QString& sessionId, bool on) { return MessageApiService::setSessionDnd(on, sessionId); },
     store::updateFriendDnd},
    {{"isSpecialCare", nullptr, &FriendEntity::isSpecialCare},
     [](const QString& friendId, const QString&, bool on) { return ContactsApiService::setSpecialCare(friendId, on); },
     store::updateFriendSpecialCare},
    {{"noAllowHimLook", nullptr, &FriendEntity::noAllowHimLook},
     [](const QString& friendId, const QString&, bool on) {
         return ContactsApiService::setNoAllowHimLook(friendId, on);
     },
     [](Db& db, const QString& owner, const QString& friendId, bool on) {
         store::updateFriendMomentsPrivacy(db, owner, friendId, {.noAllowHimLook = on});
     }},
    {{"noLookHim", nullptr, &FriendEntity::noLookHim},
     [](const QString& friendId, const QString&, bool on) { return ContactsApiService::setNoLookHim(friendId, on); },
     [](Db& db, const QString& owner, const QString& friendId, bool on) {
         store::updateFriendMomentsPrivacy(db, owner, friendId, {.noLookHim = on});
     }},
};
// Checks the number of rows, not their order. The enum's value is the index, so `SpecialCare`,
// which is 2, must stay the third row.
static_assert(std::size(switchRules) == friendSwitchCount);

/// Awaits `call`; a refusal that only says the server is already where we want it counts as success.
Task<> tolerating(Task<Json> call, QStringList alreadyDone)
{
    try {
        co_await call;
    } catch (const ApiException& error) {
        // The refusal is recognised by its wording: one of the texts anywhere in the message is
        // enough. An `ApiException` with other words is thrown on, and an exception of another
        // type is not caught here at all.
        if (!std::ranges::any_of(alreadyDone, [&](const QString& words) { return error.message().contains(words); }))
            throw;
    }
}

std::optional<QString> filledOrNone(const QString& text)
{
    // The row keeps "no value" apart from a text: "" gives none, "abc" gives "abc".
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

BlacklistEntity blacklistRowOf(const QString& owner, const QString& userId, const Profile& person)
{
    // Read once, so that a new row has the same creation and update time.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return {.userId = owner,
            .targetUserId = userId,
            .nickname = person.nickname,
            .headImageThumb = person.avatar,
            .companyName = filledOrNone(person.companyName),
            .vipStatus = person.vipStatus,
            .beautifulMark = filledOrNone(person.beautifulMark),
            .isBfType = person.isBfType,
            .createTime = now,
            .updatedAt = now};
}

} // namespace

const FriendSwitchPlace& placeOf(FriendSwitch which)
{
    // The index is not checked, so `which` must be one of the five named values. The reference
    // stays valid for the whole run, since the table is static.
    return switchRules[size_t(which)].place;
}

std::optional<SessionEntity> friendSessionOf(Db& db, const QString& owner, const QString& friendId,
                                             const QString& sessionId)
{
    // The exact id is tried first; the friend's number serves only when no row has that id.
    auto session = store::getSession(db, owner, sessionId);
    if (!session)
        session = store::getSessionByTargetId(db, owner, friendId);
    // Tests the row from either lookup, since the friend's number may also match a group's row. A
    // group is recognised by its type or by the form of its id, and either one is enough to give
    // none.
    const bool isGroup = session && (session->type == SessionType::group || SessionIdUtil::isGroup(session->sessionId));
    return isGroup ? std::nullopt : session;
}

FriendSettingsService& FriendSettingsService::instance()
{
    static ProcessWide<FriendSettingsService> one;
    return one.get();
}

Task<> FriendSettingsService::setSwitch(QString friendId, QString sessionId, FriendSwitch which, bool on)
{
    const QString owner = currentUserId();
    // A copy, which the store job below captures by value along with the ids.
    const SwitchRule rule = switchRules[size_t(which)];
    // When the server refuses, this throws and neither row changes.
    co_await rule.send(friendId, sessionId, on);
    co_await db().write([=](Db& db) {
        // A switch without a place in the conversation, such as `SpecialCare`, skips this step and
        // is written to the friend's row alone. So does a friend with no conversation stored.
        if (auto session = rule.place.inSession ? friendSessionOf(db, owner, friendId, sessionId) : std::nullopt) {
            (*session).*rule.place.inSession = on;
            store::saveSession(db, *session);
        }
        // In the same job as the conversation, so both copies of the switch are written together.
        rule.storeInFriend(db, owner, friendId, on);
    });
}

Task<> FriendSettingsService::setRemark(QString friendId, QString remark, QString before)
{
    const QString owner = currentUserId();
    // A `catch` block may not contain `co_await`, so the error is carried out of it and the old
    // remark is written back afterwards.
    std::exception_ptr failure;
    try {
        co_await db().write(store::updateFriendRemark, owner, friendId, remark);
        co_await ContactsApiService::updateFriendRemark(friendId, remark);
        co_return;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // An error of this write is swallowed, so that the caller gets the one that made the change
    // fail.
    co_await succeeds(db().write(store::updateFriendRemark, owner, friendId, before));
    std::rethrow_exception(failure);
}

Task<> FriendSettingsService::clearChat(QString friendId, QString sessionId)
{
    const QString owner = currentUserId();
    // Never the bare number, which may be a group's too.
    const QStringList ids{"p2p_" + friendId, sessionId};
    // One job clears the messages under both ids.
    co_await db().write([=](Db& db) {
        for (const QString& id : ids)
            store::clearSessionMessages(db, owner, id);
    });
    // Only after the store job: when that throws, the chat in memory stays as it was, like the
    // stored one.
    for (const QString& id : ids)
        SessionMemoryManager::instance().updateMessages(id, {});
    SessionMemoryManager::instance().updateMessages(friendId, {});
}

Task<> FriendSettingsService::remember(QString userId, Json user, bool isFriend, std::optional<QString> remark)
{
    const QString owner = currentUserId();
    if (owner.isEmpty() || userId.isEmpty())
        co_return;
    // With a remark "A" set while the answer still says "B", the row is saved with "A". An empty
    // remark counts too, since only an absent one leaves the answer's.
    if (remark && user.isObject()) {
        QJsonObject edited = user.object();
        edited["remarkNickName"] = *remark;
        user = edited;
    }
    // Tested before `isFriend`, so an ended friendship is dropped even when the caller still takes
    // the user for a friend. For the other branch both ids must be positive numbers: `toLongLong`
    // gives 0 for a text such as "abc", and nothing is saved.
    if (user["deleted"].isTrue())
        co_await succeeds(db().write(store::localDeleteFriend, owner, userId, false));
    else if (isFriend && owner.toLongLong() > 0 && userId.toLongLong() > 0)
        // Only a friend still stored: the synchronisation alone makes friends, and may have ended this friendship
        // while the answer was under way.
        co_await succeeds(db().write([=](Db& db) {
            // Looked up in the job that saves, not before it, so that the answer is judged by the
            // store's state at the time of writing.
            if (store::getFriend(db, owner, userId))
                store::saveFriendFromJson(db, owner, user);
        }));
}

Task<> FriendSettingsService::block(QString userId, Profile person)
{
    const QString owner = currentUserId();
    // A user whom the server has already listed still gets past this line, so the store below
    // catches up with it.
    co_await tolerating(ContactsApiService::addBlacklist(userId), {"已在您的黑名单", "已在黑名单"});
    co_await db().write(store::localAddBlacklist, blacklistRowOf(owner, userId, person));
}

Task<> FriendSettingsService::unblock(QString userId)
{
    const QString owner = currentUserId();
    // Likewise, a user who is not on the server's list is still taken off the one kept here.
    co_await tolerating(ContactsApiService::removeBlacklist(userId), {"不在黑名单", "未拉黑"});
    co_await db().write(store::localRemoveBlacklist, owner, userId);
}

Task<> FriendSettingsService::deleteFriend(QString friendId, bool clearChat)
{
    const QString owner = currentUserId();
    // The flag is turned round for the server: with `clearChat` true it gets false, while the
    // store's call below gets true.
    co_await ContactsApiService::deleteFriend(friendId, !clearChat);
    co_await db().write(store::localDeleteFriend, owner, friendId, clearChat);
    // What is in memory goes last, when both the server and the store have let the friend go.
    UserProfileMemory::forget(friendId);
    // The store's row of the feed went with the friend; the moments kept in memory go too.
    OrbielCache::clear();
}

} // namespace ondrel
