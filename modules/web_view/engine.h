#pragma once

namespace ondrel {

/// The scheme through which the meeting page tells the client of its state.
inline constexpr auto meetingScheme = "ondrelmeeting";

/// Readies the browser engine for its first view; false when it cannot run here.
bool startEngine();

} // namespace ondrel
