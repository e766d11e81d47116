#pragma once

#include "core/common/task.h"

namespace ondrel {

/// The system's keeper of secrets. Both calls throw `Error` when it is absent or refuses, and may wait for as long as
/// it asks the user for a password.
class Keyring {
public:
    virtual ~Keyring() = default;

    /// Some keyrings also find nothing when they are locked.
    virtual Task<std::optional<QByteArray>> read(QString name) = 0;
    virtual Task<> write(QString name, QByteArray secret) = 0;
};

std::unique_ptr<Keyring> systemKeyring();

} // namespace ondrel
