#pragma once

namespace ondrel {

/// From now on every short click in the application, away from text fields, gives the feedback that the user has
/// switched on. A second call changes nothing.
void installTapFeedback();

} // namespace ondrel
