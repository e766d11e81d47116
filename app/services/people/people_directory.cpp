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

using Clock = std::chrono::steady_clock;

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

struct PeopleDirectory::Entry {
    explicit Entry(Profile start) : state(std::move(start)) {}

    /// Owns the store watch.
    QObject life;
    State<Profile> state;
    int watchers = 0;
    /// Only a change of the stored presence counts: the row may know less of it than the server's answer.
    std::optional<std::pair<bool, bool>> storedPresence;
};

PeopleDirectory& PeopleDirectory::instance()
{
    static ProcessWide<PeopleDirectory> one;
    return one.get();
}

void PeopleDirectory::resetForAccount()
{
    m_watched.clear();
    m_known.clear();
    m_fetchedAt.clear();
    m_requests.clear();
    m_account.clear();
}

Profile PeopleDirectory::peek(const QString& userId) const
{
    if (const Profile* known = m_known.find(userId))
        return *known;
    return Profile{.userId = userId};
}

void PeopleDirectory::learn(const Profile& profile)
{
    if (profile.userId.isEmpty() || profile == Profile{.userId = profile.userId})
        return;
    Profile merged = peek(profile.userId);
    merged.merge(profile);
    publish(profile.userId, merged);
}

void PeopleDirectory::publish(const QString& userId, const Profile& profile)
{
    m_known.insert(userId, profile);
    if (const auto found = m_watched.find(userId); found != m_watched.end())
        found->second->state.set(profile);
}

PeopleDirectory::Entry& PeopleDirectory::entryOf(const QString& userId)
{
    auto& entry = m_watched[userId];
    if (!entry)
        entry = std::make_unique<Entry>(peek(userId));
    return *entry;
}

void PeopleDirectory::watch(const QObject* owner, const QString& userId, std::function<void(const Profile&)> handler)
{
    // Set again after each change of account, when memory was emptied.
    if (m_account.isEmpty())
        m_account = currentUserId();
    Entry& entry = entryOf(userId);
    entry.state.watch(owner, std::move(handler));
    if (entry.watchers++ == 0)
        startWatching(entry);
    QObject::connect(owner, &QObject::destroyed, this, [this, userId] { stopWatchingIfUnwatched(userId); });
    const auto fetched = m_fetchedAt.find(userId);
    if (fetched == m_fetchedAt.end() || Clock::now() - *fetched > freshFor)
        refresh(userId);
}

void PeopleDirectory::startWatching(Entry& entry)
{
    const QString userId = entry.state->userId;
    readStored(userId);
    store::watchFriend(&entry.life, m_account, userId, [this, &entry](const std::optional<FriendEntity>& row) {
        if (!row)
            return;
        Profile stored = profileOf(*row);
        const std::pair presence{row->online, row->isBusy};
        if (std::exchange(entry.storedPresence, presence) == presence) {
            stored.online.reset();
            stored.busy.reset();
        }
        learn(stored);
    });
}

void PeopleDirectory::stopWatchingIfUnwatched(const QString& userId)
{
    const auto found = m_watched.find(userId);
    if (found != m_watched.end() && --found->second->watchers <= 0)
        m_watched.erase(found);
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

Task<> PeopleDirectory::refresh(QString userId, bool changed)
{
    if (userId.isEmpty() || userId.contains(u'_'))
        co_return;
    auto request = m_requests.find(userId);
    if (request == m_requests.end() || !request->isRunning() || changed)
        request = m_requests.insert(userId, fetch(userId));
    const Task<> shared = *request;
    co_await shared;
}

void PeopleDirectory::markStale(const QString& userId)
{
    m_fetchedAt.remove(userId);
    if (m_watched.contains(userId))
        refresh(userId, true);
}

Task<> PeopleDirectory::fetch(QString userId)
{
    const QString owner = m_account.isEmpty() ? currentUserId() : m_account;
    Json answer = co_await orElse(ContactsApiService::findFriend(userId));
    if (!answer.isObject())
        answer = co_await orElse(AuthApiService::findUserById(userId, false));
    m_fetchedAt.insert(userId, Clock::now());
    if (!answer.isObject())
        co_return;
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
    learn(profile);
    co_await succeeds(db().write(saveAnswer, owner, userId, object, peek(userId)));
}

} // namespace ondrel
