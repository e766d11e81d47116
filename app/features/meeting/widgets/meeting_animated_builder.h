#pragma once

#include "features/meeting/session/livekit_service.h"

#include <QWidget>

namespace ondrel {

/// How a piece of the meeting window follows its service: `refresh` runs at once and again after every change that
/// the service tells (at most once a frame), for as long as `piece` lives. A piece repaints or updates its parts in
/// `refresh`; it does not build itself anew.
class MeetingAnimatedBuilder {
public:
    static void bind(QWidget* piece, const LiveKitService& service, std::function<void()> refresh)
    {
        refresh();
        service.changed.listen(piece, std::move(refresh));
    }
};

} // namespace ondrel
