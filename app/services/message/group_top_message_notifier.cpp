#include "services/message/group_top_message_notifier.h"

#include "core/common/process_wide.h"

namespace ondrel {

GroupTopMessageNotifier& GroupTopMessageNotifier::instance()
{
    static ProcessWide<GroupTopMessageNotifier> one;
    return one.get();
}

} // namespace ondrel
