#include "core/network/secure_storage_helper.h"

#include "core/common/owned.h"
#include "core/common/process_wide.h"
#include "core/network/secure_store.h"
#include "core/platform/app_paths.h"
#include "core/platform/device_info.h"

#include <QUuid>

namespace ondrel::SecureStorageHelper {

namespace {

constexpr char accessTokenKey[] = "access_token";
constexpr char refreshTokenKey[] = "refresh_token";
constexpr char deviceCodeKey[] = "guest_uid";

struct Storage {
    EndsFirst<SecureStore> store{AppPaths::documents(), systemKeyring()};
    quint64 sessionSerial = 0;
    QString deviceBrand;
};

Storage& storage()
{
    static ProcessWide<Storage> one;
    return one.get();
}

std::optional<QString> filled(const QString& key)
{
    const auto value = readNow(key);
    return value && !value->isEmpty() ? value : std::nullopt;
}

} // namespace

Task<> load()
{
    return storage().store.loaded();
}

Task<std::optional<QString>> read(QString key)
{
    co_await load();
    co_return readNow(key);
}

std::optional<QString> readNow(const QString& key)
{
    return storage().store.value(key);
}

Task<> write(QString key, QString value)
{
    return storage().store.apply({{key, value}});
}

Task<> remove(QString key)
{
    return storage().store.apply({{key, QJsonValue()}});
}

Task<std::optional<QString>> getToken()
{
    co_await load();
    co_return tokenNow();
}

std::optional<QString> tokenNow()
{
    return filled(accessTokenKey);
}

std::optional<QString> refreshTokenNow()
{
    return filled(refreshTokenKey);
}

Task<> saveTokens(QString accessToken, QString refreshToken)
{
    ++storage().sessionSerial;
    return renewTokens(std::move(accessToken), std::move(refreshToken));
}

Task<> renewTokens(QString accessToken, QString refreshToken)
{
    return storage().store.apply({{accessTokenKey, accessToken}, {refreshTokenKey, refreshToken}});
}

Task<> switchSession(QString userId, QString accessToken, QString refreshToken)
{
    ++storage().sessionSerial;
    return storage().store.apply(
        {{activeUserIdKey, userId}, {accessTokenKey, accessToken}, {refreshTokenKey, refreshToken}});
}

Task<> clearTokens()
{
    ++storage().sessionSerial;
    const QJsonValue none;
    return storage().store.apply({{activeUserIdKey, none}, {accessTokenKey, none}, {refreshTokenKey, none}});
}

quint64 sessionSerial()
{
    return storage().sessionSerial;
}

Task<QString> getDeviceCode()
{
    co_await load();
    if (const auto stored = filled(deviceCodeKey))
        co_return *stored;
    const QString code = QUuid::createUuid().toString(QUuid::WithoutBraces);
    co_await succeeds(write(deviceCodeKey, code));
    co_return code;
}

Task<QString> getDeviceBrandAsync()
{
    QString& brand = storage().deviceBrand;
    if (brand.isEmpty())
        brand = deviceBrand();
    co_return brand;
}

} // namespace ondrel::SecureStorageHelper
