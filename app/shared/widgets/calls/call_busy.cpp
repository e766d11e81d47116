/*
 * Keeps a set of holders, known by address alone, and publishes whether it is empty; holding twice
 * still needs just one release.
 */
#include "shared/widgets/calls/call_busy.h"

#include "core/common/process_wide.h"
#include "shared/providers/shell_providers.h"

#include <QSet>

namespace ondrel::CallBusy {

void hold(const void* holder, bool holds)
{
    static ProcessWide<QSet<const void*>> holders;
    if (holds)
        holders.get().insert(holder);
    else
        holders.get().remove(holder);
    callInProgressProvider().set(!holders.get().isEmpty());
}

} // namespace ondrel::CallBusy
