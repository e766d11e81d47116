#pragma once

#include "core/common/error.h"
#include "features/settings/privacy/privacy_rules.h"
#include "services/privacy/privacy_settings_service.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

/// Shows `value` on `setting` while `change` travels, and then what the server left; a refusal is told. It ends with
/// `page`, which owns `setting` and shows it again with `present`.
template <class T>
Task<> sendSetting([[maybe_unused]] QObject* page, PendingSetting<T>* setting, T value,
                   SettingsApiService::UserSettingChange change, std::function<void()> present)
{
    setting->ask(value);
    present();
    try {
        co_await PrivacySettingsService::instance().updateUserSetting(change);
        setting->taken(value);
    } catch (const std::exception& error) {
        setting->refused();
        ToastUtil::show("设置更新失败: " + errorText(error));
    }
    present();
}

} // namespace ondrel
