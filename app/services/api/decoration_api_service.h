#pragma once

#include "core/common/json.h"
#include "core/common/task.h"

/// The decorations on sale and those the user owns. The kind `type` is 1 for an avatar pendant, 2 a chat background,
/// 3 a chat bubble and 4 a custom avatar; the level is 1 VIP, 2 SVIP, 3 至尊. An object reply is the reply's object or
/// the one under its "data", absent for any other reply. A failure is toasted and thrown as `ApiException`.
namespace ondrel::DecorationApiService {

/// Page 1 of 20 on sale; callers read "records".
Task<Json> fetchDecorationPage(int type, int vipLevel);
/// The user's decorations of a kind, each {"id", "title", "fileUrl", "isEnable"}: the reply's list, or the one under
/// its "data".
Task<QJsonArray> listUserDecorations(QString userId, int type);
/// Puts an owned decoration in use, by the id of the user's decoration record.
Task<Json> setDecoration(QString userDecorationId);
/// Back to the default of a kind.
Task<Json> setDefault(int type);
/// Buys one for good: the goods id and the six digits travel as query values, as the server reads them. Sent once.
Task<Json> purchaseDecoration(QString id, QString payPassword);

} // namespace ondrel::DecorationApiService
