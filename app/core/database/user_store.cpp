/*
 * Reads and saves user profiles by their user id.
 */
#include "core/database/user_store.h"

#include "core/database/db.h"

namespace ondrel::store {

std::optional<UserEntity> getUser(Db& db, const QString& userId)
{
    return db.first<UserEntity>("user_id = ?1", userId);
}

void saveUser(Db& db, UserEntity user)
{
    // Reuses the stored row's id, so the upsert meets that row; 0 marks a new one.
    user.id = db.value<qint64>("SELECT id FROM users WHERE user_id = ?1", user.userId).value_or(0);
    db.upsert(user);
}

} // namespace ondrel::store
