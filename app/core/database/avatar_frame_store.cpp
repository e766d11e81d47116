#include "core/database/avatar_frame_store.h"

#include "core/database/db.h"

namespace ondrel::store {

QString findAvatarFrame(Db& db, const QString& userId)
{
    return db
        .value<QString>("SELECT avatar_accessory FROM sessions WHERE target_id = ?1 OR session_id = ?1 LIMIT 1", userId)
        .value_or(QString());
}

} // namespace ondrel::store
