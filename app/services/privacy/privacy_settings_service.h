#pragma once

#include "services/account/account_bound.h"
#include "services/api/settings_api_service.h"

namespace ondrel {

/// The own profile with `changes` over it, as a new object; nothing when it holds none.
Json withChanges(const Json& profile, const QJsonObject& changes);

/// The account's privacy choices. Each change runs to its end when its page has closed; once the server has taken
/// it, the newest own profile records it, so that every page opened later shows it. An answer that arrives after the
/// account has left is dropped.
class PrivacySettingsService : public AccountBound {
public:
    static PrivacySettingsService& instance();

    /// Fails with the server's refusal; the own profile then keeps its value.
    Task<> updateUserSetting(SettingsApiService::UserSettingChange change);
    /// The allowed add-me sources, kept as "friendAddSourceMask".
    Task<> updateAddSources(QList<int> sources);

private:
    void record(const QString& owner, const QJsonObject& changes);
};

} // namespace ondrel
