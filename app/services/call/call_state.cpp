#include "services/call/call_state.h"

#include "core/common/process_wide.h"

namespace ondrel {

State<bool>& callActiveProvider()
{
    static ProcessWide<State<bool>> active;
    return active.get(false);
}

} // namespace ondrel
