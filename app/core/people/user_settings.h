#pragma once

#include "core/common/json.h"

/// How the own profile ("/user/self") holds the account's settings. Each key has its own rule; the screens read them
/// only through here.
namespace ondrel::UserSettings {

/// The privacy switches: on only for true, the number 1 or a text that is "true" in any case.
bool privacyFlag(const Json& value);

/// By which identifier others find the user: 3 id and phone, 1 id, 2 phone, 0 not at all. Anything else is 3.
int searchAllowType(const Json& profile);
/// How far back friends see the moments: 0 all, 1 half a month, 2 a year, 3 three days. Anything else is 0.
int posterVisibleRange(const Json& profile);

/// The sources through which others may send a friend request: 1 search, 2 a group, 3 the QR card, 4 a friend's
/// card. A source is allowed when "friendAddSourceMask", as a text, holds its digit.
bool allowsAddSource(const Json& profile, int source);
QList<int> allowedAddSources(const Json& profile);

/// The busy auto-reply.
bool isEnableBusy(const Json& profile);
QString autoReplyContent(const Json& profile);
constexpr int autoReplyLimit = 200;

} // namespace ondrel::UserSettings
