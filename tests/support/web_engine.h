#pragma once

#include "core/common/json.h"

#include <QString>

namespace ondrel::test {

/// Lets this test's web views run the real browser engine, which starts once in a process and not under the
/// sanitizers: false there. `chromiumFlags` go to the engine besides those that keep it quiet.
[[nodiscard]] bool useBrowserEngine(const QString& chromiumFlags = {});

/// What the audio bridge's page channel received (its "metadata", "audioBytes", "firstSamples") is the stand-in
/// system audio, a square wave of 0.3, after the format of its metadata text.
void expectBridgeSound(const Json& received);

} // namespace ondrel::test
