#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

#include <optional>

/// The account's own settings: the user-setting switches, the add-me sources and the signed-in devices. Plain JSON;
/// a failure is toasted by the HTTP layer and thrown as `ApiException` for the screen's own message.
namespace ondrel::SettingsApiService {

/// The keys to change; an absent one is not sent.
struct UserSettingChange {
    std::optional<bool> isManualApprove;
    std::optional<int> searchAllowType;
    std::optional<int> posterVisibleRange;
    std::optional<bool> allowStrangerViewRecentTen;
    std::optional<bool> forbidRtcCall;
    std::optional<bool> showReadReceipt;
    std::optional<bool> forbidGroupInvite;

    /// The body, with the keys in this order.
    QJsonObject body() const;
};

Task<> updateUserSetting(UserSettingChange change);
/// Each device as the server sent it; an element that is no object fails the call.
Task<QList<QJsonObject>> getUserDeviceList();
Task<> deleteUserDevice(QString id);
/// The allowed source codes, in ascending order.
Task<> updateFriendAddSourcePermission(QList<int> sources);

/// The device rows of a list answer, or of the list under "data"; none for anything else.
QList<QJsonObject> devicesOf(const Json& reply);

} // namespace ondrel::SettingsApiService
