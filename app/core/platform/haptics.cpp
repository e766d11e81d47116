/*
 * Publishes each kind on a single stream that the first call of requests() creates.
 */
#include "core/platform/haptics.h"

#include "core/common/process_wide.h"

namespace ondrel::Haptics {

void play(Kind kind)
{
    requests().publish(kind);
}

Stream<Kind>& requests()
{
    static ProcessWide<Stream<Kind>> stream;
    return stream.get();
}

} // namespace ondrel::Haptics
