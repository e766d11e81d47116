#include "services/api/settings_api_service.h"

#include "core/common/error.h"
#include "core/network/api_client.h"

#include <algorithm>

namespace ondrel::SettingsApiService {

QJsonObject UserSettingChange::body() const
{
    QJsonObject body;
    const auto put = [&body](const char* key, const auto& value) {
        if (value)
            body[key] = *value;
    };
    put("isManualApprove", isManualApprove);
    put("searchAllowType", searchAllowType);
    put("posterVisibleRange", posterVisibleRange);
    put("allowStrangerViewRecentTen", allowStrangerViewRecentTen);
    put("forbidRtcCall", forbidRtcCall);
    put("showReadReceipt", showReadReceipt);
    put("forbidGroupInvite", forbidGroupInvite);
    return body;
}

Task<> updateUserSetting(UserSettingChange change)
{
    co_await ApiClient::instance().put("/user/updateUserSetting", change.body());
}

QList<QJsonObject> devicesOf(const Json& reply)
{
    const Json list = reply.isArray() ? reply : reply["data"];
    QList<QJsonObject> devices;
    for (const Json& device : list.items()) {
        if (!device.isObject())
            throw Error("返回数据格式错误");
        devices.append(device.object());
    }
    return devices;
}

Task<QList<QJsonObject>> getUserDeviceList()
{
    co_return devicesOf(co_await ApiClient::instance().get("/userDevice/list"));
}

Task<> deleteUserDevice(QString id)
{
    co_await ApiClient::instance().remove(Path("/userDevice/delete").with("id", id));
}

Task<> updateFriendAddSourcePermission(QList<int> sources)
{
    std::ranges::sort(sources);
    QJsonArray list;
    for (const int source : sources)
        list.append(source);
    co_await ApiClient::instance().put("/user/friendAddSourcePermission", QJsonObject{{"sourceList", list}});
}

} // namespace ondrel::SettingsApiService
