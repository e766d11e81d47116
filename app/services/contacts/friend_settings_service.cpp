#include "services/contacts/friend_settings_service.h"

#include "core/common/process_wide.h"
#include "core/common/session_id_util.h"
#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/message_store.h"
#include "core/database/session_store.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/api/message_api_service.h"
#include "services/message/session_memory_manager.h"

namespace ondrel {

namespace {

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
};

} // namespace

const FriendSwitchPlace& placeOf(FriendSwitch which)
{
    return switchRules[size_t(which)].place;
}

std::optional<SessionEntity> friendSessionOf(Db& db, const QString& owner, const QString& friendId,
                                             const QString& sessionId)
{
    auto session = store::getSession(db, owner, sessionId);
    if (!session)
        session = store::getSessionByTargetId(db, owner, friendId);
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
    const SwitchRule rule = switchRules[size_t(which)];
    co_await rule.send(friendId, sessionId, on);
    co_await db().write([=](Db& db) {
        if (auto session = rule.place.inSession ? friendSessionOf(db, owner, friendId, sessionId) : std::nullopt) {
            (*session).*rule.place.inSession = on;
            store::saveSession(db, *session);
        }
        rule.storeInFriend(db, owner, friendId, on);
    });
}

Task<> FriendSettingsService::setRemark(QString friendId, QString remark, QString before)
{
    const QString owner = currentUserId();
    std::exception_ptr failure;
    try {
        co_await db().write(store::updateFriendRemark, owner, friendId, remark);
        co_await ContactsApiService::updateFriendRemark(friendId, remark);
        co_return;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    co_await succeeds(db().write(store::updateFriendRemark, owner, friendId, before));
    std::rethrow_exception(failure);
}

Task<> FriendSettingsService::clearChat(QString friendId, QString sessionId)
{
    const QString owner = currentUserId();
    // Never the bare number, which may be a group's too.
    const QStringList ids{"p2p_" + friendId, sessionId};
    co_await db().write([=](Db& db) {
        for (const QString& id : ids)
            store::clearSessionMessages(db, owner, id);
    });
    for (const QString& id : ids)
        SessionMemoryManager::instance().updateMessages(id, {});
    SessionMemoryManager::instance().updateMessages(friendId, {});
}

Task<> FriendSettingsService::remember(Json user)
{
    const QString owner = currentUserId();
    if (!owner.isEmpty() && user["isFriend"].flag())
        co_await succeeds(db().write(store::saveFriendFromJson, owner, user));
}

} // namespace ondrel
