#pragma once

namespace ondrel::CallBusy {

/// The running call and the main window's web meeting each say whether they hold the microphone and the camera;
/// `callInProgressProvider()` is true while any of them does, so neither's end clears the other's hold.
void hold(const void* holder, bool holds);

} // namespace ondrel::CallBusy
