/*
 * Reduces a list's state to one status by early returns, so `loading` counts only where there is
 * neither an error nor a row.
 */
#include "shared/kit/list_status.h"

namespace ondrel {

ListStatus statusOf(const ListState& list)
{
    if (!list.error.isEmpty())
        return ListStatus::Error;
    if (list.hasItems)
        return ListStatus::Content;
    return list.loading ? ListStatus::Loading : ListStatus::Empty;
}

} // namespace ondrel
