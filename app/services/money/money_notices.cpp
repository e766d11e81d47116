#include "services/money/money_notices.h"

#include "core/common/process_wide.h"

namespace ondrel {

Stream<QString>& moneyNotices()
{
    static ProcessWide<Stream<QString>> stream;
    return stream.get();
}

} // namespace ondrel
