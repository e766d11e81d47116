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

namespace ondrel {

namespace {

/// What the directory or the signed-in user give of the own profile, as a map.
QJsonObject ownProfileMap(const UserEntity& user)
{
    return {{"id", user.userId},
            {"nickname", user.nickname},
            {"nickName", user.nickname},
            {"userName", user.nickname},
            {"headImage", user.avatar},
            {"avatar", user.avatar},
            {"beautifulMark", user.beautifulMark.value_or(QString())},
            {"vipStatus", user.vipStatus},
            {"memberLevel", user.vipStatus},
            {"isBfType", user.isBfType},
            {"signature", user.signature.value_or(QString())}};
}

} // namespace

UserProfileLoader::UserProfileLoader(const QString& userId, bool isSelf) : m_userId(userId), m_isSelf(isSelf) {}

bool UserProfileLoader::isSelf() const
{
    return m_isSelf || (!m_userId.isEmpty() && m_userId == currentUserId());
}

QString UserProfileLoader::id() const
{
    return m_userId.isEmpty() ? QStringLiteral("2") : m_userId;
}

Json UserProfileLoader::profile() const
{
    if (!isSelf())
        return m_profile;
    if (const Json raw = rawUserProfileProvider().get(); raw.isObject())
        return raw;
    if (const std::optional<UserEntity>& user = currentUserProvider().get())
        return ownProfileMap(*user);
    return m_profile;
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
    if (const Json* cached = UserProfileMemory::profiles().find(id)) {
        m_profile = cached->object();
        if (m_profile.contains("isFriend"))
            m_isFriend = m_profile["isFriend"].toBool();
        changed.publish();
    } else if (const Profile known = people().peek(id); !known.avatar.isEmpty() || !known.nickname.isEmpty()) {
        m_profile = {{"id", id}, {"headImage", known.avatar}, {"nickname", known.nickname}};
        changed.publish();
    }

    try {
        const std::optional<FriendEntity> friendRow = co_await db().read(store::getFriend, owner, id);
        const bool friendFlag = friendRow.has_value();
        m_foundNoFriendRow = !friendFlag;
        const QString frame = UserAvatarFrameHelper::getAccessory(id);
        std::optional<QJsonObject> found;
        if (friendRow) {
            found = localProfileOf(*friendRow, m_profile, frame);
        } else if (const auto userRow = co_await db().read(store::getUser, id)) {
            found = localProfileOf(*userRow, m_profile, frame);
        }
        if (found) {
            take(account, *found, friendFlag);
            refresh(account, friendFlag);
        } else {
            const Json reply = co_await AuthApiService::findUserById(id);
            found = mergedProfileReply(reply);
            take(account, *found, false);
        }
        const QString uid = firstFilled({Json((*found)["id"]).text(), m_userId});
        const QString url = Json(*found).first("headImage", "avatar").text();
        co_await copyProfileAvatar(owner, uid, url);
    } catch (const std::exception&) {
        // The page keeps what it shows; a failed request has told so.
    }
}

void UserProfileLoader::take(QString account, QJsonObject profile, bool friendFlag)
{
    profile.insert("isFriend", friendFlag);
    m_profile = profile;
    m_isFriend = friendFlag;
    UserProfileMemory::profiles().put(account, id(), m_profile);
    changed.publish();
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
    const QString before = Json(m_profile).first("headImage", "avatar").text();
    const QJsonObject merged = mergedProfileReply(reply);
    for (auto entry = merged.begin(); entry != merged.end(); ++entry)
        m_profile.insert(entry.key(), entry.value());
    m_profile.insert("isFriend", friendFlag);
    UserProfileMemory::profiles().put(account, id, m_profile);
    changed.publish();
    // A friend who changed his picture since the store last heard of him: every row of him follows.
    if (const QString after = Json(m_profile).first("headImage", "avatar").text(); after != before)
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
