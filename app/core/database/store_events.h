#pragma once

#include "core/common/state.h"

#include <QString>

namespace ondrel {

/// What the store tells the layers above it: on the UI thread, and only once the job behind it has succeeded.
struct StoreEvents {
    /// (owner, peer's user id, session id): a session needs the profile of a peer of whom nothing is stored.
    Stream<QString, QString, QString> unknownPeer;
    /// (packet id) and (transfer id): a page of messages shows it as claimed.
    Stream<QString> packetClaimed;
    Stream<QString> transferClaimed;
    /// (the old file's new path): the file was unusable, and an empty store has taken its place.
    Stream<QString> setAside;
    /// (whether it is newer): the file belongs to another version of the program. It is kept as it is, and an empty
    /// store beside it has taken its place.
    Stream<bool> otherVersion;
    /// (error text): SQLite refused a job, as on a full disk, but found the file sound. The job's caller gets the error
    /// as well.
    Stream<QString> failed;
};

} // namespace ondrel
