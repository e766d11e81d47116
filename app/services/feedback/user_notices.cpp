/*
 * Gives out the one stream of user notices that the process shares.
 */
#include "services/feedback/user_notices.h"

#include "core/common/process_wide.h"

namespace ondrel {

Stream<QString>& userNotices()
{
    static ProcessWide<Stream<QString>> one;
    return one.get();
}

} // namespace ondrel
