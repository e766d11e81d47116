#pragma once

#include "core/database/entities.h"

// The profiles of users, which all accounts share.

namespace ondrel {
class Db;
}

namespace ondrel::store {

std::optional<UserEntity> getUser(Db& db, const QString& userId);
/// By `userId`, whatever the row's `id`; an absent optional keeps the stored value.
void saveUser(Db& db, UserEntity user);

} // namespace ondrel::store
