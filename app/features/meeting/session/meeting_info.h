#pragma once

#include "core/common/state.h"
#include "core/common/window_scoped.h"

#include <optional>

namespace ondrel {

/// The mark of a connected meeting; it carries nothing.
struct MeetingInfo {
    bool operator==(const MeetingInfo&) const = default;
};

/// Present while the room page of `window` is connected.
inline State<std::optional<MeetingInfo>>& meetingInfoProvider(QObject& window)
{
    struct Holder : QObject {
        explicit Holder(QObject&) {}
        State<std::optional<MeetingInfo>> state;
    };
    return windowScoped<Holder>(window).state;
}

} // namespace ondrel
