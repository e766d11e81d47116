#pragma once

#include "core/common/task.h"
#include "services/account/account_bound.h"

namespace ondrel {

/// Removes devices from the account. A removal belongs to no page, so that it finishes, and its outcome is told, also
/// when the list has closed meanwhile; it ends with the account.
class LoginDevices : public AccountBound {
public:
    static LoginDevices& instance();

    /// Finishes when the server has removed the device, or throws its refusal.
    Task<> remove(QString id);
};

} // namespace ondrel
