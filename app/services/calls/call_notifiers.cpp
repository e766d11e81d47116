/*
 * Hands out five process-wide values, each kept as a function-local static in one shared template
 * and so built on first use.
 */
#include "services/calls/call_notifiers.h"

#include "core/common/process_wide.h"

namespace ondrel::CallNotifiers {

namespace {

// The tag keeps the values apart. Three accessors share the type std::optional<QString>; with the
// same tag they would get the same static, and a cancelled session would also read as accepted
// elsewhere.
template <class Tag, class T>
State<T>& one()
{
    static ProcessWide<State<T>> value;
    return value.get();
}

} // namespace

State<std::optional<QString>>& cancelledSessionNotifier()
{
    return one<struct Cancelled, std::optional<QString>>();
}

State<std::optional<QString>>& otherDeviceAcceptedNotifier()
{
    return one<struct Accepted, std::optional<QString>>();
}

State<bool>& autoAcceptNotifier()
{
    return one<struct AutoAccept, bool>();
}

State<std::optional<QString>>& groupOtherDeviceAcceptedNotifier()
{
    return one<struct GroupAccepted, std::optional<QString>>();
}

State<bool>& groupAutoAcceptNotifier()
{
    return one<struct GroupAutoAccept, bool>();
}

} // namespace ondrel::CallNotifiers
