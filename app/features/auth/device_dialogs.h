#pragma once

#include "services/auth/auth_api_service.h"

class QWidget;

namespace ondrel {

namespace DeviceTrustDialog {

/// Offers to put this device on the account's trusted list.
void show(QWidget* context, const DeviceIdentity& device);

} // namespace DeviceTrustDialog

namespace OldDeviceConfirmDialog {

/// Asks whether a new device may sign in. `request` holds "riskSessionId", "deviceBrand", "loginIp" and "createTime".
void show(const Json& request);

/// Opens the dialog for each such request that is pushed, as long as `owner` lives.
void watchRequests(const QObject* owner);

} // namespace OldDeviceConfirmDialog

} // namespace ondrel
