#pragma once

#include "core/common/task.h"

namespace ondrel {

enum class MediaKind { Image, Video };

/// Saves a picture or a video from a web or local address, and tells the outcome by toasts.
namespace MediaSaver {

/// The address's own file name, or one made from the time when it has none.
QString suggestedName(MediaKind kind, const QString& address);

/// Desktop: the path that the user picks. Narrow: a new file in the user's pictures or videos. None when the user
/// cancels or the permission is missing; `refusal` replaces the usual toast for that.
Task<std::optional<QString>> chooseTarget(MediaKind kind, QString address, QString refusal = {});

/// Never fails, and runs to its end even when its caller has gone. The target appears only once it is whole.
Task<> save(MediaKind kind, QString address, QString target);

} // namespace MediaSaver

} // namespace ondrel
