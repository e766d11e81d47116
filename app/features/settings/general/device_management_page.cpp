/*
 * Lists the devices of the account and removes one on request. The list calls load() for its
 * records, and load() first hands the cards this installation's code. A card calls back into
 * remove(), which asks the user, starts the removal through LoginDevices and reloads the list once
 * it has succeeded.
 */
#include "features/settings/general/device_management_page.h"

#include "core/common/error.h"
#include "core/network/secure_storage_helper.h"
#include "features/settings/general/device_cards.h"
#include "features/settings/general/device_rules.h"
#include "services/api/settings_api_service.h"
#include "services/settings/login_devices.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

/// The toasts of a removal, shown also when the page has closed before the server answered.
Task<> tellRemoved(Task<> removal)
{
    try {
        co_await removal;
        ToastUtil::show("设备已移除");
    } catch (const std::exception& error) {
        ToastUtil::show("移除失败: " + errorText(error));
    }
}

} // namespace

DeviceManagementPage::DeviceManagementPage() : m_cards(new DeviceCards([this](const Json& record) { remove(record); }))
{
    setAppBar(new CustomAppBar("设备管理"));
    // One answer holds every device; the list only refreshes.
    m_list = new PagedList<Json>(m_cards, {.fetch = [this](int) { return load(); },
                                           .hasMore = [](qsizetype) { return false; },
                                           .emptyText = "暂无其他登录设备",
                                           .emptyPicture = "devices",
                                           .quietFailure = true,
                                           .spinnerWhileLoading = true});
    setBody(m_list);
}

Task<QList<Json>> DeviceManagementPage::load()
{
    try {
        // Set before the records are returned, so that the cards know the own code by the time
        // they are filled.
        m_cards->setOwnCode(co_await SecureStorageHelper::getDeviceCode());
        const QList<QJsonObject> devices = co_await SettingsApiService::getUserDeviceList();
        co_return QList<Json>(devices.begin(), devices.end());
    } catch (const std::exception& error) {
        ToastUtil::show("获取设备列表失败: " + errorText(error));
        // Rethrown so that the list gets a failure and not an empty answer, which would read as
        // "no other devices".
        throw;
    }
}

// The record is taken by value, as it must outlast the wait for the dialog.
Task<> DeviceManagementPage::remove(Json record)
{
    if (co_await ModalUtil::showConfirmDialog(this, "移除设备", DeviceRules::removalQuestion(record)) != true)
        co_return;
    // The own code can stay empty here, since the id does not depend on it.
    const Task<> removal = LoginDevices::instance().remove(DeviceRules::cardOf(record, {}).id);
    // Not awaited: it waits on the same removal as the code below, one for the toasts, the other
    // for the reload.
    tellRemoved(removal);
    try {
        co_await removal;
    } catch (const std::exception&) {
        co_return;
    }
    m_list->reload();
}

} // namespace ondrel
