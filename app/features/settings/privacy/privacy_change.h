#pragma once

#include "core/common/error.h"
#include "features/settings/privacy/privacy_rules.h"
#include "services/privacy/privacy_settings_service.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

/// Shows `value` on `setting` while `change` travels, and then what the server left; a refusal is told. It ends with
/// `page`, which owns `setting` and shows it again with `present`.
template <class T>
Task<> sendSetting(QObject* page, PendingSetting<T>* setting, T value, SettingsApiService::UserSettingChange change,
                   std::function<void()> present)
{
    setting->ask(value);
    present();
    bool taken = false;
    // A change dropped with its account ends as a refused one, untold, so that a page that stays shows the newest
    // profile.
    const Finally settled(page, [&] {
        if (taken)
            setting->taken(value);
        else
            setting->refused();
        present();
    });
    try {
        co_await PrivacySettingsService::instance().updateUserSetting(change);
        taken = true;
    } catch (const std::exception& error) {
        ToastUtil::show("设置更新失败: " + errorText(error));
    }
}

} // namespace ondrel
