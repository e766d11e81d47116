/*
 * Each AccountBound listens to one process-wide signal and cancels its tasks before resetting, so
 * none refills what was emptied.
 */
#include "services/account/account_bound.h"

#include "core/common/process_wide.h"

namespace ondrel {

Stream<>& accountChanged()
{
    static ProcessWide<Stream<>> stream;
    return stream.get();
}

AccountBound::AccountBound()
{
    accountChanged().listen(this, [this] {
        cancelTasks(this);
        resetForAccount();
    });
}

} // namespace ondrel
