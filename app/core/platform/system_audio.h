#pragma once

#include "core/common/state.h"
#include "core/common/task.h"

#include <QVariantMap>

/// The sound that the desktop plays, taken from the sound server's monitor of the default output: what the host's
/// "desktop_audio" channel pair gives on other systems. ONDREL_SYSTEM_AUDIO names GStreamer elements in its place,
/// as ONDREL_MICROPHONE does for the microphone.
namespace ondrel::SystemAudio {

/// Starts the capture for `holder` at 48000 Hz, 2 channels, 32-bit float, interleaved; true once it runs, and at
/// once when it already runs for another holder, whose listeners then hear the metadata again with the next buffer.
/// Fails with "Failed to get shareable content: " and the reason when there is no monitor, "No display found for
/// audio routing" without a screen, or "Start capture failed: " and GStreamer's message.
Task<bool> start(const void* holder);
/// Lets `holder` go; the capture stops and the device goes with the last holder. Nothing for a holder that holds none.
void stop(const void* holder);
bool isRunning();

/// On the UI thread: {"type": "metadata", "sampleRate", "channels", "isFloat", "isBigEndian", "isNonInterleaved"}
/// with the first buffer and whenever the rate or the channels change, then {"type": "audio", "data": QByteArray}
/// for every buffer, its bytes unchanged.
const Stream<QVariantMap>& events();

/// On the UI thread: the capture broke while it ran (the sound server went away), with GStreamer's message. Every
/// holder has been let go by then.
const Stream<QString>& failures();

} // namespace ondrel::SystemAudio
