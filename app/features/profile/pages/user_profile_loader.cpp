#include "features/profile/pages/user_profile_loader.h"

#include "core/database/app_database.h"
#include "core/database/friend_store.h"
#include "core/database/user_store.h"
#include "features/profile/pages/user_profile_rules.h"
#include "services/account/account_providers.h"
#include "services/api/contacts_api_service.h"
#include "services/auth/auth_api_service.h"
#include "services/contacts/profile_avatar_copies.h"
#include "services/contacts/profile_moments.h"
#include "services/contacts/user_profile_memory.h"
#include "services/images/user_avatar_frame_helper.h"
#include "services/people/people_directory.h"
#include "services/people/people_rows.h"

namespace ondrel {

UserProfileLoader::UserProfileLoader(const QString& userId, bool isSelf) : m_userId(userId), m_isSelf(isSelf) {}

bool UserProfileLoader::isSelf() const
{
    return m_isSelf || (!m_userId.isEmpty() && m_userId == currentUserId());
}

QString UserProfileLoader::id() const
{
    return m_userId.isEmpty() ? QStringLiteral("2") : m_userId;
}

Profile UserProfileLoader::person() const
{
    if (!isSelf())
        return m_person;
    if (const std::optional<OwnProfile>& own = ownProfileProvider().get())
        return *own;
    if (const std::optional<UserEntity>& user = currentUserProvider().get())
        return profileOf(*user);
    return Profile::fromJson(m_profile);
}

Json UserProfileLoader::profile() const
{
    if (!isSelf())
        return m_profile;
    if (const Json raw = rawUserProfileProvider().get(); raw.isObject())
        return raw;
    return currentUserProvider().get() ? Json(QJsonObject()) : Json(m_profile);
}

Task<> UserProfileLoader::load()
{
    if (isSelf())
        loadSelf();
    else
        co_await loadOther();
    co_await fetchMoments();
}

Task<> UserProfileLoader::loadSelf()
{
    try {
        const Json reply = co_await AuthApiService::getSelfInfo();
        if (reply.isObject()) {
            m_profile = reply.object();
            changed.publish();
        }
    } catch (const std::exception&) {
        // The client's toast has said it.
    }
}

Task<> UserProfileLoader::loadOther()
{
    const QString id = this->id();
    const QString owner = currentUserId();
    const QString account = UserProfileMemory::profiles().account();

    // What the first frame shows.
    if (const UserProfileMemory::ShownProfile* cached = UserProfileMemory::profiles().find(id)) {
        m_person = cached->person;
        m_profile = cached->facts.object();
        if (m_profile.contains("isFriend"))
            m_isFriend = m_profile["isFriend"].toBool();
        changed.publish();
    } else if (const Profile known = people().peek(id); !known.avatar.isEmpty() || !known.nickname.isEmpty()) {
        m_person = {.userId = id, .nickname = known.nickname, .avatar = known.avatar};
        changed.publish();
    }

    try {
        const std::optional<FriendEntity> friendRow = co_await db().read(store::getFriend, owner, id);
        const bool friendFlag = friendRow.has_value();
        m_foundNoFriendRow = !friendFlag;
        const QString frame = UserAvatarFrameHelper::getAccessory(id);
        std::optional<Profile> stored;
        QJsonObject facts = m_profile;
        if (friendRow) {
            stored = storedPersonOf(*friendRow, frame);
            facts.insert("noAllowHimLook", friendRow->noAllowHimLook);
        } else if (const auto userRow = co_await db().read(store::getUser, id)) {
            stored = storedPersonOf(*userRow, frame);
        }
        if (stored) {
            // The stored row speaks over what the page held of the user.
            Profile person = m_person;
            person.merge(*stored, Profile::Source::whole);
            take(account, person, facts, friendFlag);
            refresh(account, friendFlag);
        } else {
            const QJsonObject found = mergedProfileReply(co_await AuthApiService::findUserById(id));
            take(account, Profile::fromJson(found), found, false);
        }
        co_await copyProfileAvatar(owner, firstFilled({m_person.userId, m_userId}), m_person.avatar);
    } catch (const std::exception&) {
        // The page keeps what it shows; a failed request has told so.
    }
}

void UserProfileLoader::take(QString account, Profile person, QJsonObject profile, bool friendFlag)
{
    profile.insert("isFriend", friendFlag);
    m_person = std::move(person);
    m_profile = profile;
    m_isFriend = friendFlag;
    remember(account);
    changed.publish();
}

void UserProfileLoader::remember(const QString& account)
{
    UserProfileMemory::profiles().put(account, id(), {m_person, m_profile});
}

Task<> UserProfileLoader::refresh(QString account, bool friendFlag)
{
    const QString id = this->id();
    Json reply;
    try {
        reply = friendFlag ? co_await ContactsApiService::findFriend(id) : co_await AuthApiService::findUserById(id);
    } catch (const std::exception&) {
        co_return;
    }
    const QString before = m_person.avatar;
    const QJsonObject merged = mergedProfileReply(reply);
    for (auto entry = merged.begin(); entry != merged.end(); ++entry)
        m_profile.insert(entry.key(), entry.value());
    m_profile.insert("isFriend", friendFlag);
    m_person.merge(Profile::fromJson(merged));
    remember(account);
    changed.publish();
    // A friend who changed his picture since the store last heard of him: every row of him follows.
    if (const QString after = m_person.avatar; after != before)
        co_await succeeds(copyProfileAvatar(account, id, after));
}

Task<> UserProfileLoader::fetchMoments()
{
    const QString mid = isSelf() ? currentUserId() : id();
    const QString account = UserProfileMemory::moments().account();
    auto& cache = UserProfileMemory::moments();
    if (!isSelf() && !m_isFriend) {
        // A stranger may stop sharing at any time.
        cache.remove(mid);
        if (!Json(m_profile)["allowStrangerViewRecentTen"].isTrue()) {
            m_momentImages.clear();
            m_momentsLoaded = true;
            changed.publish();
            co_return;
        }
    }
    if (const QStringList* cached = cache.find(mid)) {
        m_momentImages = *cached;
        m_momentsLoaded = true;
        changed.publish();
        co_return;
    }
    try {
        if (const std::optional<QStringList> pictures = co_await fetchMomentPreviews(account, mid))
            m_momentImages = *pictures;
    } catch (const std::exception&) {
        // Nothing is remembered, so that the next visit asks again.
    }
    m_momentsLoaded = true;
    changed.publish();
}

} // namespace ondrel
