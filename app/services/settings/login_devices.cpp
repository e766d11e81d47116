/*
 * Passes a device's removal on to the settings API; an error thrown there reaches whoever awaits
 * remove.
 */
#include "services/settings/login_devices.h"

#include "core/common/process_wide.h"
#include "services/api/settings_api_service.h"

namespace ondrel {

LoginDevices& LoginDevices::instance()
{
    static ProcessWide<LoginDevices> one;
    return one.get();
}

Task<> LoginDevices::remove(QString id)
{
    co_await SettingsApiService::deleteUserDevice(std::move(id));
}

} // namespace ondrel
