#include "services/account/current_user_notifier.h"

#include "core/common/log.h"
#include "core/common/process_wide.h"
#include "core/database/app_database.h"
#include "core/database/message_store.h"
#include "core/database/user_store.h"
#include "core/network/api_client.h"
#include "core/network/media_cache.h"
#include "core/network/multi_account_manager.h"
#include "core/network/secure_storage_helper.h"
#include "core/network/token_refresh_manager.h"
#include "core/network/web_socket_manager.h"
#include "core/people/profile.h"
#include "core/platform/app_paths.h"
#include "services/account/account_bound.h"
#include "services/account/vip_status.h"
#include "services/auth/auth_api_service.h"
#include "services/money/fund_status_manager.h"

#include <QCoreApplication>
#include <QDir>

namespace ondrel {

namespace {

UserEntity userOf(const Json& object)
{
    const Profile profile = Profile::fromJson(object);
    const auto gender = object.first("sex", "gender").optInteger();
    UserEntity user{.userId = profile.userId,
                    .nickname = profile.nickname,
                    .avatar = profile.avatar,
                    .gender = gender ? std::optional(int(*gender)) : std::nullopt,
                    .signature = object["signature"].optText(),
                    .avatarThumb = object["headImageThumb"].optText(),
                    .vipStatus = profile.vipLevel,
                    .beautifulMark = object["beautifulMark"].optText(),
                    .isBfType = profile.isLiang,
                    .companyName = object["companyName"].optText()};
    if (user.userId.isEmpty())
        throw ApiException("获取用户信息失败");
    return user;
}

/// The account whose tokens are stored, if any.
QString storedUserId()
{
    return SecureStorageHelper::tokenNow()
               ? SecureStorageHelper::readNow(SecureStorageHelper::activeUserIdKey).value_or(QString())
               : QString();
}

/// A file, or a folder with all in it; whether it is gone. A symbolic link is removed, never followed.
bool removePath(const QString& path)
{
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        return QDir(path).removeRecursively();
    return (!entry.exists() && !entry.isSymLink()) || QFile::remove(path);
}

/// Empties a folder of ours and keeps it; what its links point to stays. Whether all went.
bool removeEntries(const QString& path)
{
    const QDir folder(path);
    bool all = true;
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        all = removePath(entry.absoluteFilePath()) && all;
    return all;
}

/// What the wipe could not remove, in the words of its notice.
QStringList removeLocalFiles(const QString& documents, const QString& temporary)
{
    QStringList left;
    if (!removePath(documents + "/avatar_frames_cache.json"))
        left << "头像框缓存";
    if (!removePath(documents + "/voice_cache"))
        left << "语音缓存";
    if (!removeEntries(temporary))
        left << "临时文件";
    return left;
}

} // namespace

CurrentUserNotifier& CurrentUserNotifier::instance()
{
    static ProcessWide<CurrentUserNotifier> one;
    return one.get();
}

CurrentUserNotifier::CurrentUserNotifier()
{
    TokenRefreshManager::instance().refused().listen(this, [this](const QString& reason) { endSession(reason); });
    // Signed in, the router's token is always the stored one; a renewal never signs anybody in.
    TokenRefreshManager::instance().renewed().listen(this, [] {
        if (const auto& shown = authTokenProvider().get(); shown && *shown != checkingToken)
            authTokenProvider().set(SecureStorageHelper::tokenNow());
    });
    ApiClient::instance().loginRequired().listen(this, [this] { logout(); });
    // A start without the service leaves the profile unknown until the service is back.
    WebSocketManager::instance().loginAcknowledged().listen(this, [this] {
        if (!rawUserProfileProvider()->isPresent())
            refreshSelfInfo();
    });
}

Task<> CurrentUserNotifier::restoreSession()
{
    co_await SecureStorageHelper::load();
    co_await resumeStoredSession();
    refreshSelfInfo();
}

Task<> CurrentUserNotifier::reloadProfile()
{
    WebSocketManager::instance().close();
    co_await resumeStoredSession();
    co_await refreshSelfInfo();
}

Task<> CurrentUserNotifier::resumeStoredSession()
{
    const QString userId = storedUserId();
    if (userId != currentUserId())
        leaveAccount();
    co_await bindTo(&m_session);
    if (!userId.isEmpty()) {
        const auto stored = co_await orElse(db().read(store::getUser, userId));
        // What was read before the await may be old by now: a switch that came meanwhile resumes its own session.
        if (storedUserId() != userId)
            co_return;
        currentUserProvider().set(stored.value_or(UserEntity{.userId = userId}));
        startSession();
    }
    authTokenProvider().set(SecureStorageHelper::tokenNow());
}

Task<bool> CurrentUserNotifier::loginSuccess(Json result)
{
    const QString accessToken = result["accessToken"].text(), refreshToken = result["refreshToken"].text();
    if (accessToken.isEmpty() || refreshToken.isEmpty())
        co_return false;
    const QString previousUser = currentUserId();
    leaveAccount();

    std::exception_ptr failure;
    try {
        // Until the profile tells whose tokens these are, they must not stand beside the id of the account before.
        co_await SecureStorageHelper::switchSession({}, accessToken, refreshToken);
        co_await installProfile(co_await AuthApiService::getSelfInfo());
        authTokenProvider().set(SecureStorageHelper::tokenNow());
        co_return true;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!co_await orElse(MultiAccountManager::switchToAccount(previousUser)))
        co_await succeeds(SecureStorageHelper::clearTokens());
    co_await restoreSession();
    std::rethrow_exception(failure);
}

Task<> CurrentUserNotifier::refreshSelfInfo()
{
    if (!SecureStorageHelper::tokenNow())
        co_return;
    co_await bindTo(&m_session);
    try {
        const Json profile = co_await AuthApiService::getSelfInfo(false);
        // The tokens belong to the signed-in account, whichever one the answer names.
        if (const QString signedIn = currentUserId(); !signedIn.isEmpty() && userOf(profile).userId != signedIn)
            throw ApiException("获取用户信息失败");
        co_await installProfile(profile);
    } catch (const std::exception& error) {
        debugLog("[CurrentUserNotifier.refreshSelfInfo] error: %1", errorText(error));
    }
}

Task<> CurrentUserNotifier::installProfile(Json profile)
{
    const UserEntity user = userOf(profile);
    const bool starts = user.userId != currentUserId();
    const Task<> named = SecureStorageHelper::write(SecureStorageHelper::activeUserIdKey, user.userId);
    const Task<> listed = MultiAccountManager::saveOrUpdateAccount(
        {user.userId, SecureStorageHelper::tokenNow().value_or(""), SecureStorageHelper::refreshTokenNow().value_or(""),
         user.nickname, user.avatarThumb.value_or(user.avatar), user.beautifulMark.value_or(""),
         profile["userName"].text()});
    const Task<> saved = db().write(store::saveUser, user);

    rawUserProfileProvider().set(profile);
    currentUserProvider().set(user);
    if (starts)
        startSession();
    co_await named;
    co_await succeeds(listed);
    co_await succeeds(saved);
}

void CurrentUserNotifier::startSession()
{
    const QString userId = currentUserId();
    if (!m_startedUsers.contains(userId)) {
        m_startedUsers.insert(userId);
        db().write(store::failInterruptedSends, userId);
    }
    FundStatusManager::instance().init(userId);
    WebSocketManager::instance().connect();
    sessionStarted.publish();
}

void CurrentUserNotifier::leaveAccount()
{
    m_session.cancel();
    WebSocketManager::instance().close();
    if (!currentUserProvider().get())
        return;
    // Sends that end with the account are marked as failed when it comes back.
    m_startedUsers.remove(currentUserId());
    rawUserProfileProvider().set({});
    currentUserProvider().set(std::nullopt);
    accountChanged().publish();
}

Task<> CurrentUserNotifier::endCall()
{
    if (!hangUpCall)
        co_return;
    try {
        co_await hangUpCall();
    } catch (const std::exception& error) {
        debugLog("[CurrentUserNotifier] the call was not hung up: %1", errorText(error));
    }
}

Task<> CurrentUserNotifier::logout()
{
    co_await endCall();
    const QString leaving = currentUserId();
    leaveAccount();
    const Task<> cleared = SecureStorageHelper::clearTokens();
    const Task<> forgotten = MultiAccountManager::forgetTokens(leaving);
    authTokenProvider().set(std::nullopt);
    co_await succeeds(cleared);
    co_await succeeds(forgotten);
}

Task<> CurrentUserNotifier::switchAccount(QString userId, std::function<void()> tokensSwitched)
{
    const auto account = co_await MultiAccountManager::signedInAccount(userId);
    if (!account)
        throw Error("该账号已退出登录，请重新登录");
    co_await endCall();
    // The old account's work ends before it could send the new account's token and store what that brings.
    leaveAccount();
    std::exception_ptr failure;
    try {
        co_await SecureStorageHelper::switchSession(account->userId, account->token, account->refreshToken);
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!failure && tokensSwitched)
        tokensSwitched();
    // Whichever session is stored comes back, also after a failed switch.
    co_await reloadProfile();
    if (failure)
        std::rethrow_exception(failure);
}

void CurrentUserNotifier::endSession(const QString& reason)
{
    logout();
    sessionEnded.publish(reason);
}

Task<> CurrentUserNotifier::clearAllDataAndExit()
{
    // Each step runs whatever the one before it met: a half wipe must still end the program, and say what stayed.
    QStringList left;
    const auto note = [&left](bool removed, const QString& what) {
        if (!removed)
            left << what;
    };
    leaveAccount();
    authTokenProvider().set(std::nullopt);
    note(co_await succeeds(SecureStorageHelper::clearTokens()), "登录凭据");
    note(co_await succeeds(MultiAccountManager::clearAccounts()), "已保存的账号");
    // The next sign-in page would offer them.
    bool forgotten = true;
    for (const char* key : {SecureStorageHelper::lastLoginAccountKey, SecureStorageHelper::lastLoginPhoneKey})
        forgotten = co_await succeeds(SecureStorageHelper::remove(key)) && forgotten;
    note(forgotten, "登录记录");
    note(co_await succeeds(MediaCache::instance().clear()), "图片缓存");
    left << co_await runInBackground([documents = AppPaths::documents(), temporary = AppPaths::temporary()] {
        return removeLocalFiles(documents, temporary);
    });
    co_await succeeds(db().checkpoint());
    note(co_await succeeds(db().deleteFiles()), "本地数据库");

    if (left.isEmpty()) {
        co_await delay(300ms);
        QCoreApplication::exit(0);
        co_return;
    }
    debugLog("[CurrentUser] the wipe left %1", left.join(", "));
    wipeIncomplete.publish("未能清除：" + left.join("、"));
    // Time to read it.
    co_await delay(scaled(2s));
    QCoreApplication::exit(1);
}

} // namespace ondrel
