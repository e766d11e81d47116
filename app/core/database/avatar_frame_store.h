#pragma once

#include <QString>

namespace ondrel {
class Db;
}

namespace ondrel::store {

/// The avatar frame on the first session, of any account, whose target or id is `userId`; empty when there is none.
QString findAvatarFrame(Db& db, const QString& userId);

} // namespace ondrel::store
