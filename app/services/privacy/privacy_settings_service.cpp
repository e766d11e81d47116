/*
 * Sends a privacy change to the server and, once that call has returned, lays the same values over
 * the raw own profile in its provider. Both update methods note the account before they wait,
 * because record compares it with the account current afterwards and writes nothing on a mismatch.
 * A call that throws never reaches record, so the profile stays as it was.
 */
#include "services/privacy/privacy_settings_service.h"

#include "core/common/process_wide.h"
#include "services/account/account_providers.h"

#include <QJsonArray>

namespace ondrel {

Json withChanges(const Json& profile, const QJsonObject& changes)
{
    if (!profile.isObject())
        return {};
    QJsonObject copy = profile.object();
    for (auto change = changes.begin(); change != changes.end(); ++change)
        copy[change.key()] = change.value();
    return copy;
}

PrivacySettingsService& PrivacySettingsService::instance()
{
    static ProcessWide<PrivacySettingsService> one;
    return one.get();
}

Task<> PrivacySettingsService::updateUserSetting(SettingsApiService::UserSettingChange change)
{
    const QString owner = currentUserId();
    co_await SettingsApiService::updateUserSetting(change);
    record(owner, change.body());
}

Task<> PrivacySettingsService::updateAddSources(QList<int> sources)
{
    const QString owner = currentUserId();
    // Sorted before sending, so that request and recorded mask share one order: 3, 1 goes out and
    // is kept as 1, 3.
    std::ranges::sort(sources);
    co_await SettingsApiService::updateFriendAddSourcePermission(sources);
    QJsonArray mask;
    for (const int source : sources)
        mask.append(source);
    record(owner, {{"friendAddSourceMask", mask}});
}

void PrivacySettingsService::record(const QString& owner, const QJsonObject& changes)
{
    // Another change may have been recorded while this one travelled: copy the profile of now.
    const Json changed = withChanges(rawUserProfileProvider().get(), changes);
    if (owner == currentUserId() && changed.isObject())
        rawUserProfileProvider().set(changed);
}

} // namespace ondrel
