#pragma once

#include "core/common/json.h"
#include "services/account/account_memory.h"

#include <QStringList>

namespace ondrel::UserProfileMemory {

/// The last profile that a profile page showed of each user, "isFriend" included.
AccountMemory<Json>& profiles();

/// The preview pictures of each user's latest moments, as last loaded; possibly empty.
AccountMemory<QStringList>& moments();

/// After a friend has been deleted: the next visit loads everything anew.
void forget(const QString& userId);

} // namespace ondrel::UserProfileMemory
